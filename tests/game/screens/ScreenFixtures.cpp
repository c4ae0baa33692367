#include "tests/game/screens/ScreenFixtures.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "engine/gui/ZCWindowManager.h"
#include "engine/loop/Engine.h"
#include "engine/sound/ZC_SOUND_LIBRARY.h"

namespace screen_testing {

namespace {

// The engine's settings record exists before any test makes its render device: making it
// later forgets the device.
[[maybe_unused]] const bool kEngineGlobals = (ZAR::EngineGlobalsInit(), true);

// The callback receives nothing but the log pointer, so the event number is fixed in the function
// itself: Heard<2> pushes 2.
template <int32_t Event>
void Heard(void* log) {
    static_cast<OptionEventLog*>(log)->events.push_back(Event);
}

}  // namespace

OptionEventLog::OptionEventLog(ZAR::gBroadcaster& hub) : hub_(hub) {
    Subscribe(0, this, &Heard<0>);
    Subscribe(1, this, &Heard<1>);
    Subscribe(2, this, &Heard<2>);
    Subscribe(3, this, &Heard<3>);
    hub_.AddListener(this);
}

// The hub keeps a pointer to this listener, so the log has to leave it here, and the hub must
// outlive the log.
OptionEventLog::~OptionEventLog() {
    hub_.RemoveListener(this);
}

ShippedScreens::ShippedScreens(const std::vector<std::string>& windowFiles, int desktopWidth,
                               int desktopHeight)
    : settings(desktopWidth, desktopHeight) {
    EXPECT_TRUE(app.Startup());
    Game().SetSystemCursorForTesting([this](bool show) { systemCursor.push_back(show); });
    // As the loading leaves them: the profiles read (none yet), the game told of them.
    Runtime().playerManager.SetDelegate(&Game());
    Runtime().playerManager.LoadPlayers(app.GetSettingsFolder());
    pugi::xml_document groups;
    groups.load_string(R"(<sound><group name="music"/><group name="sounds"/></sound>)");
    Runtime().soundLibrary.LoadFromXml(groups.document_element());
    if (windowFiles.empty()) {
        EXPECT_TRUE(Windows().LoadScenes(app.Edition().GetString("scenes")));
        return;
    }
    for (const std::string& file : windowFiles)
        EXPECT_NE(Windows().LoadWindow("data/share/main/windows " + file), nullptr) << file;
}

ShippedScreens::~ShippedScreens() {
    Windows().DestroyAllWindows();
}

gcPlayer* ShippedScreens::AddPlayer(const std::wstring& name) {
    gcPlayer* player = Game().CreatePlayer(name);
    EXPECT_NE(player, nullptr);
    if (player) Runtime().playerManager.SetCurrentPlayer(player);
    return player;
}

testkit::RecordingWindow* ShippedScreens::AddStandIn(const std::string& name) {
    return static_cast<testkit::RecordingWindow*>(Windows().AddWindow(testkit::LoadTestWindow(
        "<w _name=\"" + name + "\" _timeShow=\"1\" _timeHide=\"1\"/>", &log)));
}

void ShippedScreens::Frames(int count) {
    testkit::FrameDeltaScope delta(0.1f);
    for (int i = 0; i < count; ++i) Game().Update();
}

Log ShippedScreens::Shown() const {
    Log names;
    for (const ZAR::ZCWindow* window : app.Runtime()->windowManager.ActiveWindows())
        names.push_back(window->name);
    return names;
}

bool ShippedScreens::IsShown(const std::string& name) const {
    return app.Runtime()->windowManager.FindActiveWindow(name) != nullptr;
}

float ShippedScreens::Volume(const char* group) const {
    const ZAR::ZS_SOUND_GROUP* found = app.Runtime()->soundLibrary.FindGroup(group);
    return found ? found->volume : -1.0f;
}

}  // namespace screen_testing
