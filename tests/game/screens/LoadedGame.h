#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/gui/ZCWindow.h"
#include "engine/gui/ZCWindowManager.h"
#include "game/screens/ScreenApplication.h"
#include "game/shell/gcApplication.h"
#include "game/shell/gcGame.h"
#include "tests/game/screens/ShippedGame.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/EnvironmentScope.h"
#include "tests/support/GameFakes.h"
#include "tests/support/RecordingDevice.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRepository.h"

namespace screen_testing {

// The whole game over the project's own Resources folder, as the loader leaves it (its own
// Init and PrepareWindows): every shipped window made by the game's own creators and acting on
// this game, the fonts, packs, trophies, the shop and the gameplay files, a recording tutorial
// manager, and the profile "Anna" with the template's five lives. Saves go to a temporary
// settings folder; the game is shut down with the object. A GL device, when a test wants one,
// is made first.
class LoadedGame : public EngineBase {
public:
    LoadedGame();
    ~LoadedGame();
    LoadedGame(const LoadedGame&) = delete;
    LoadedGame& operator=(const LoadedGame&) = delete;

    gcGame& Game() { return *app.Game(); }
    gcRuntime& Runtime() { return *app.Runtime(); }
    ZAR::ZCWindowManager& Windows() { return Runtime().windowManager; }
    gcPlayer& Player() { return *player; }
    // The loaded window of that name as its class; the test fails without it.
    template <class W>
    W& Window(const std::string& name) {
        W* window = dynamic_cast<W*>(Windows().FindWindow(name));
        if (!window) ADD_FAILURE() << "no window " << name << " of that class";
        return *window;
    }
    bool IsActive(const std::string& name) { return Windows().FindActiveWindow(name) != nullptr; }

    // Starts a level through the game object (the intro is queued and shown), then runs the
    // frames that bring it to rest.
    bool StartLevel(const std::string& level);
    // Opens the filled cells of the running level (the first `count`, or all), the first
    // `wrong` of them with the cross tool (an error each), one stroke a cell, then runs the
    // frames that open them; the win sequence follows a whole solution.
    void Solve(int wrong = 0, int count = -1);
    // Frames until the window of that name is shown and at rest (at most 600); false when it
    // never is.
    bool WaitFor(const std::string& name);
    // Frames of the game's update, `seconds` long each.
    void Frames(int count, float seconds = 1.0f / 30.0f);
    // Frames until no active window is in a transition and the fade is gone (at most 300).
    void Settle();
    // The button of that id of the active window of that name pressed and released as a
    // click reaches it.
    void Click(const std::string& window, int32_t buttonId);
    // A stand-in for a window that other screens provide ("Levels", "Packs", "Shop" ...): it
    // shows and hides at once and logs its hooks into `log`.
    testkit::RecordingWindow* AddStandIn(const std::string& name);
    // Hides the active window of that name at once and lets it go.
    void Close(const std::string& name);

    testkit::ShippedRepository resources;
    testkit::FatalLoadErrorsThrow fatalErrors;
    testkit::TempDir dataHome{"data-home"};
    testkit::EnvironmentScope xdg{"XDG_DATA_HOME", dataHome.path().string()};
    testkit::RecordingTutorialSteps tutorial;
    gcApplication app;
    ScreenApplicationForTesting screens{app};
    gcPlayer* player = nullptr;
    bool ready = false;
    testkit::EventLog log;
};

// The loaded game over a recording device, for the in-level windows' tests.
class LoadedGameTest : public ::testing::Test {
protected:
    LoadedGame game;
    testkit::RecordingDevice& device = *game.device;
};

}  // namespace screen_testing
