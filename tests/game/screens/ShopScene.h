#pragma once

// The game over the project's own Resources, loaded as the loader loads it, with the screens
// working for it and one player, "Anna", for the tests of the shop and the offer wall. Make
// the render device (recording or real GL) before the scene.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/gListener.h"
#include "game/screens/gcWindow_Offerwall.h"
#include "game/screens/gcWindow_Shop.h"
#include "game/shell/gcApplication.h"
#include "game/shell/gcGame.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/EnvironmentScope.h"
#include "tests/support/GameFakes.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRepository.h"

namespace screen_testing {

// Writes down the hub events a shop takes part in: "buy <item>" (11), "opening" (25),
// "opened" (26), "closed" (27), "paused" (7) and "resumed" (8).
class ShopEventLog : public ZAR::gListener {
public:
    explicit ShopEventLog(ZAR::gBroadcaster& hub);
    ~ShopEventLog();
    ShopEventLog(const ShopEventLog&) = delete;
    ShopEventLog& operator=(const ShopEventLog&) = delete;

    std::vector<std::string> events;

private:
    struct Entry {
        int32_t id;
        const char* label;
        ShopEventLog* log = nullptr;
    };
    ZAR::gBroadcaster& hub_;
    Entry entries_[5] = {{25, "opening"}, {26, "opened"}, {27, "closed"}, {7, "paused"},
                         {8, "resumed"}};
};

class ShopScene {
public:
    ShopScene();
    ~ShopScene();
    ShopScene(const ShopScene&) = delete;
    ShopScene& operator=(const ShopScene&) = delete;

    // Frames of the game: its update (the level, the windows, the lives, the hub's queue).
    void Run(int frames);
    // Shows the shop through the window manager and runs until it has shown.
    void OpenShop();
    // Hides it and runs until it has gone.
    void CloseShop();
    // Starts a level of the first pack; true when it runs.
    bool StartLevel(const std::string& name = "pack_01.lvl02");
    // One wrong cell opened in the running level, and the frames until it has opened.
    void MakeError();

    // The shop's item of that store item name; none when the grid has none.
    gcPagesItem_Shop* Item(const std::string& type) const;
    // Whether its buy button is live.
    bool Enabled(const std::string& type) const;
    // A left click at that point of the screen, through the game as the pump delivers it.
    void ClickAt(int x, int y);
    // The screen centre of an item's buy button.
    ZAR::ZS_VECTOR2i BuyButtonAt(const std::string& type) const;

    gcRuntime& Runtime() { return *app.Runtime(); }
    gcPlayer& Player() { return *player; }
    int32_t Money() const { return player->statistics.GetInt("money"); }
    void SetMoney(int32_t coins) { player->statistics.SetInt("money", coins); }

    testkit::ShippedRepository resources;
    testkit::FatalLoadErrorsThrow fatalErrors;
    testkit::TempDir dataHome{"data-home"};
    testkit::EnvironmentScope xdg{"XDG_DATA_HOME", dataHome.path().string()};
    testkit::InputScope input;
    testkit::FrameDeltaScope delta{1.0f / 60.0f};
    testkit::RecordingTutorialSteps tutorial;
    gcApplication app;
    gcGame* game = nullptr;
    gcPlayer* player = nullptr;
    gcWindow_Shop* shop = nullptr;
    gcWindow_Offerwall* offerwall = nullptr;
    bool ready = false;
};

}  // namespace screen_testing
