#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/gui/ZCWindowManager.h"
#include "game/shell/gcApplication.h"
#include "game/shell/gcGame.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/EnvironmentScope.h"
#include "tests/support/GameFakes.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRepository.h"

namespace screens_testing {

// The game over the project's own Resources folder, loaded on a thread of its own as the
// loader runs it, with every shipped window, pack, trophy and text, a tutorial that records
// its steps and, unless asked not to, the current player "Anna". Textures are real when a GL
// device was made first.
class ShippedGameScene {
public:
    explicit ShippedGameScene(bool withPlayer = true);
    ~ShippedGameScene();
    ShippedGameScene(const ShippedGameScene&) = delete;
    ShippedGameScene& operator=(const ShippedGameScene&) = delete;

    gcGame& Game() { return *app.Game(); }
    gcRuntime& Runtime() { return *app.Runtime(); }
    ZAR::ZCWindowManager& Windows() { return Runtime().windowManager; }
    ZCPackManager& Packs() { return Runtime().packManager; }
    ZCPack& Pack(int32_t group, size_t index) { return Packs().GetGroup(group).at(index); }
    gcPlayer* Player() { return Game().CurrentPlayer(); }

    // The loaded window of that name as its class; a test failure and none when it is not.
    template <class W>
    W* Screen(const std::string& name) {
        auto* window = dynamic_cast<W*>(Windows().FindWindow(name));
        EXPECT_NE(window, nullptr) << name;
        return window;
    }
    bool IsActive(const std::string& name) { return Windows().FindActiveWindow(name) != nullptr; }
    // A window of that name that only records its hooks into `log` (for windows that other
    // screens own, such as "Shop").
    void AddRecordingWindow(const std::string& name);
    // Updates of the game, each of `seconds`.
    void Frames(int count, float seconds = 0.1f);
    // Every pack and level closed and without stars, as a profile that played nothing.
    void CloseEverything();

    testkit::EngineSettingsScope settings;
    testkit::ShippedRepository resources;
    testkit::FatalLoadErrorsThrow fatalErrors;
    testkit::TempDir dataHome{"data-home"};
    testkit::EnvironmentScope xdg{"XDG_DATA_HOME", dataHome.path().string()};
    testkit::RecordingTutorialSteps tutorial;
    testkit::EventLog log;
    gcApplication app;
};

}  // namespace screens_testing
