#pragma once

// The game's screens over the project's own Resources: the application started as the game
// starts it, the shipped windows loaded through the game's creators, stand-in windows for the
// screens built elsewhere, and what the screens change (hub events, sound volumes, the pointer).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/gui/ZCWindow.h"
#include "engine/scene/gListener.h"
#include "game/shell/gcApplication.h"
#include "game/shell/gcGame.h"
#include "game/shell/gcPlayer.h"
#include "tests/game/shell/ShellFixtures.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRepository.h"
#include "tests/support/WindowKit.h"

namespace screen_testing {

using Log = std::vector<std::string>;

// Writes down the option events (0 to 3) the hub delivers.
class OptionEventLog : public ZAR::gListener {
public:
    explicit OptionEventLog(ZAR::gBroadcaster& hub);
    ~OptionEventLog();

    std::vector<int32_t> events;

private:
    ZAR::gBroadcaster& hub_;
};

// The game started over the shipped Resources with a desktop of the given size, no profile yet,
// empty sound groups "music" and "sounds", fatal load errors that throw and a settings folder
// of its own; with the shipped windows of the scene list, or only those of the given files
// (names in the windows folder), so that the screens built elsewhere can be stood in for. Make
// the render device (recording or GL) before it.
class ShippedScreens {
public:
    explicit ShippedScreens(const std::vector<std::string>& windowFiles = {},
                            int desktopWidth = 1280, int desktopHeight = 1024);
    ~ShippedScreens();
    ShippedScreens(const ShippedScreens&) = delete;
    ShippedScreens& operator=(const ShippedScreens&) = delete;

    gcGame& Game() { return *app.Game(); }
    gcRuntime& Runtime() { return *app.Runtime(); }
    ZAR::ZCWindowManager& Windows() { return Runtime().windowManager; }
    // The loaded window of that name as a W; a test failure when there is none of that class.
    template <class W = ZAR::ZCWindow>
    W* Window(const std::string& name) {
        W* window = dynamic_cast<W*>(Windows().FindWindow(name));
        EXPECT_NE(window, nullptr) << name;
        return window;
    }
    // A new current profile.
    gcPlayer* AddPlayer(const std::wstring& name);
    // A stand-in for a screen built elsewhere: it logs its hooks into `log` and slides in and
    // out in a second.
    testkit::RecordingWindow* AddStandIn(const std::string& name);
    // Game frames of a tenth of a second (level, windows, queued hub events).
    void Frames(int count);
    // The names of the shown windows, from the top down.
    Log Shown() const;
    bool IsShown(const std::string& name) const;
    float Volume(const char* group) const;

    shell_testing::EngineSettingsScope settings;
    testkit::ShippedRepository resources;
    testkit::FatalLoadErrorsThrow fatalErrors;
    testkit::TempDir dataHome{"data-home"};
    testkit::EnvironmentScope xdg{"XDG_DATA_HOME", dataHome.path().string()};
    gcApplication app;
    testkit::EventLog log;
    std::vector<bool> systemCursor;  // true: shown
};

}  // namespace screen_testing
