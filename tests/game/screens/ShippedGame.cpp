/*
 * Brings up the game on a recording render device, drives it with simulated input and reads back
 * the results. Construction loads fonts, then players, then scenes; after that, tests send keys
 * and pointer moves to the window manager and advance it with Frames. Results come from the active
 * windows, the profile file on disk or the recorded draws.
 */
#include "tests/game/screens/ShippedGame.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "engine/core/Instances.h"
#include "engine/core/ZS_ENGINE_SETTINGS.h"
#include "engine/gui/ZCWindow.h"
#include "engine/gui/ZC_GUI_OBJECT.h"
#include "game/shell/ZCPlayerManager.h"

namespace screen_testing {

EngineBase::EngineBase() {
    // Static because g_Settings keeps pointing here after this object is gone. Settings that
    // already exist are reused, but the fields below are overwritten each time.
    static ZAR::ZS_ENGINE_SETTINGS settings;
    if (!ZAR::g_Settings) ZAR::g_Settings = &settings;
    ZAR::g_Settings->fullScreen = false;
    ZAR::g_Settings->desktopWidth = 1280;
    ZAR::g_Settings->desktopHeight = 1024;
    ZAR::g_Settings->running = true;
    if (!ZAR::g_RenderDevice) device = std::make_unique<testkit::RecordingDevice>();
}

ShippedGame::ShippedGame() {
    // The game is registered before Startup, and as delegate before the players load, so both
    // steps already find it in place. A failed expectation is reported without ending
    // construction.
    app.Runtime()->game = &game;
    EXPECT_TRUE(app.Startup());
    EXPECT_GT(Runtime().fontLibrary.Load(gcGame::kFontsResource), 0);
    Players().SetDelegate(&game);
    Players().LoadPlayers(app.GetSettingsFolder());
    EXPECT_TRUE(Windows().LoadScenes(app.Edition().GetString("scenes")));
    for (const auto& window : Windows().Windows()) window->Refresh();
}

ShippedGame::~ShippedGame() {
    // Windows go first, while the game is still registered; the two pointers to it are cleared
    // afterwards so that neither dangles.
    Windows().DestroyAllWindows();
    Players().SetDelegate(nullptr);
    app.Runtime()->game = nullptr;
}

std::vector<std::string> ShippedGame::ActiveNames() {
    std::vector<std::string> names;
    for (const ZAR::ZCWindow* window : Windows().ActiveWindows()) names.push_back(window->name);
    return names;
}

void ShippedGame::AddProfiles(const std::vector<std::wstring>& names) {
    for (const std::wstring& name : names) EXPECT_NE(game.CreatePlayer(name), nullptr);
}

namespace {

// The caller owns the document because the returned node points into it. If the file cannot be
// loaded the node is null, and callers then read no profiles and an empty current name. The folder
// and file name are joined without adding a separator.
pugi::xml_node SavedRoot(pugi::xml_document& document, const std::string& folder) {
    document.load_file((folder + ZCPlayerManager::kFileName).c_str());
    return document.child("Players");
}

}  // namespace

std::vector<std::string> ShippedGame::SavedProfiles() const {
    pugi::xml_document document;
    std::vector<std::string> names;
    for (pugi::xml_node player : SavedRoot(document, app.GetSettingsFolder()).children("player"))
        names.push_back(player.attribute("name").value());
    return names;
}

std::string ShippedGame::SavedCurrent() const {
    pugi::xml_document document;
    return SavedRoot(document, app.GetSettingsFolder()).attribute("current").value();
}

const std::vector<ZAR::RecordingBackend::IndexedDraw>& ShippedGame::Record(ZAR::ZCWindow& window) {
    return device->Record([&] { window.Render(); });
}

testkit::DrawnBox ShippedGame::DrawnIn(const std::vector<ZAR::RecordingBackend::IndexedDraw>& draws,
                                       uint32_t argb) {
    // Gathers the matching vertices of all draws into a single draw, so the box spans them
    // together: two quads of four vertices give vertexCount 8. The colour must match exactly,
    // alpha included.
    std::vector<ZAR::RecordingBackend::IndexedDraw> picked(1);
    for (const auto& draw : draws)
        for (const ZAR::ZS_VERTEX& vertex : draw.vertices)
            if (vertex.color == argb) picked[0].vertices.push_back(vertex);
    picked[0].vertexCount = static_cast<int>(picked[0].vertices.size());
    return testkit::BoundsOf(picked);
}

void ShippedGame::Frames(int count) {
    for (int i = 0; i < count; ++i) Windows().Update();
}

// Press and release fall into separate input passes. The input state is changed before each window
// call, and keyboard codes take the same window calls as mouse buttons.
void ShippedGame::Key(int32_t code, wchar_t typed) {
    input.NextPass();
    input.Press(code, typed);
    Windows().OnMouseDown(code);
    input.NextPass();
    input.Release(code);
    Windows().OnMouseUp(code);
}

void ShippedGame::Type(const std::wstring& text) {
    // The code is the same for every character; only the typed character differs.
    for (wchar_t c : text) Key(65, c);
}

void ShippedGame::MoveTo(int x, int y) {
    // OnMouseMove receives no coordinates, so the pointer must be moved first.
    input.MovePointer(x, y);
    Windows().OnMouseMove();
}

void ShippedGame::ClickAt(int x, int y) {
    // A move stops at the first widget that reports, such as the one the pointer leaves; a
    // pointer arrives in more than one move.
    MoveTo(x, y);
    MoveTo(x, y);
    Key(1);
}

void ShippedGame::Click(const std::string& window, int32_t widgetId) {
    ZAR::ZCWindow* found = Windows().FindWindow(window);
    // A failed assertion leaves Click alone; the calling test carries on.
    ASSERT_NE(found, nullptr) << window;
    ZAR::ZC_GUI_OBJECT* widget = found->Root()->FindById(widgetId);
    ASSERT_NE(widget, nullptr) << window << " " << widgetId;
    // The world transform includes the parents' offsets, as a click needs window-independent
    // coordinates. The casts drop fractions: 100.7 becomes 100.
    const ZAR::ZS_TRANSFORM3 world = widget->transform.GetWorld();
    ClickAt(static_cast<int>(world.posX), static_cast<int>(world.posY));
}

}  // namespace screen_testing
