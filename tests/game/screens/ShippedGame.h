#pragma once

// The game over the project's own Resources as the menu screens see it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/gui/ZCWindowManager.h"
#include "game/screens/ScreenApplication.h"
#include "game/shell/gcApplication.h"
#include "game/shell/gcGame.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/EnvironmentScope.h"
#include "tests/support/RecordingDevice.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRepository.h"
#include "tests/support/WidgetScene.h"

namespace screen_testing {

// What must stand before the repository: the engine's settings (windowed, a 1280 by 1024
// desktop, running) and, unless the test made one (a GL device), a recording render device.
struct EngineBase {
    EngineBase();
    std::unique_ptr<testkit::RecordingDevice> device;
};

// The application started over the shipped Resources with its own game object: options,
// edition, strings, fonts, the profiles of a temporary settings folder (none to begin with)
// and every window of the scene list, made by the factory and the game's creator and then
// refreshed. The screens use this application while the object lives. Windows run in frames
// of 0.1 s; input goes through the window manager as the pump makes it.
class ShippedGame : public EngineBase {
public:
    ShippedGame();
    ~ShippedGame();

    gcGame& Game() { return game; }
    gcRuntime& Runtime() { return *app.Runtime(); }
    ZAR::ZCWindowManager& Windows() { return Runtime().windowManager; }
    ZCPlayerManager& Players() { return Runtime().playerManager; }
    // The loaded window of that name as class W (a test failure when it is not).
    template <class W>
    W* Window(const std::string& name) {
        auto* window = dynamic_cast<W*>(Windows().FindWindow(name));
        EXPECT_NE(window, nullptr) << name;
        return window;
    }
    bool IsActive(const std::string& name) { return Windows().FindActiveWindow(name) != nullptr; }
    // The names of the shown windows, top first.
    std::vector<std::string> ActiveNames();

    // Profiles made as the game makes them (the first becomes current); none saved.
    void AddProfiles(const std::vector<std::wstring>& names);
    // The profile names of the saved "players.xml", in order; empty without the file.
    std::vector<std::string> SavedProfiles() const;
    std::string SavedCurrent() const;

    void Frames(int count);
    // A key or button pressed and released through the manager, each in a pass of its own.
    void Key(int32_t code, wchar_t typed = 0);
    void Type(const std::wstring& text);
    void MoveTo(int x, int y);
    void ClickAt(int x, int y);
    // A left click on the centre of a widget of a window.
    void Click(const std::string& window, int32_t widgetId);

    // What a window's Render drew on the recording device, and the part of it in one colour
    // (its quads and their extent).
    const std::vector<ZAR::RecordingBackend::IndexedDraw>& Record(ZAR::ZCWindow& window);
    static testkit::DrawnBox DrawnIn(const std::vector<ZAR::RecordingBackend::IndexedDraw>& draws,
                                     uint32_t argb);

    testkit::TempDir dataHome{"screens-data"};
    testkit::EnvironmentScope xdg{"XDG_DATA_HOME", dataHome.path().string()};
    testkit::ShippedRepository resources;
    testkit::InputScope input;
    testkit::FrameDeltaScope delta{0.1f};
    testkit::FatalLoadErrorsThrow fatalErrors;
    gcApplication app;
    gcGame game{app};
    ScreenApplicationForTesting screens{app};
};

}  // namespace screen_testing
