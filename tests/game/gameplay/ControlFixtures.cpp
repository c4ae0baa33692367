/*
 * Supplies the doubles and the scene for the control tests. The fake services write each call down
 * as text and answer from a list of window names, while the fixture writes description files,
 * builds the control set over them and drives it with pointer, button and time steps. Start has to
 * come before any input or drawing, and changes to the files or settings belong before Start.
 */
#include "tests/game/gameplay/ControlFixtures.h"

#include <algorithm>

#include "game/gameplay/GameplayEvents.h"

namespace controls_testing {

bool FakeControlServices::Has(const std::string& name) const {
    return std::find(windows.begin(), windows.end(), name) != windows.end();
}

bool FakeControlServices::ShowWindow(const std::string& name) {
    // Recorded before the answer, so an attempt on an unknown window shows in the list as well.
    calls.push_back("show " + name);
    return Has(name);
}

void FakeControlServices::HideWindow(const std::string& name) {
    calls.push_back("hide " + name);
}

bool FakeControlServices::SetShowEndObserver(const std::string& name,
                                             ZAR::Closure<void()> observer) {
    // An empty closure is logged as "clear". For an unknown window the call is logged but nothing
    // is stored.
    calls.push_back((observer.function ? "observe " : "clear ") + name);
    if (!Has(name)) return false;
    observers[name] = observer;
    return true;
}

void FakeControlServices::PlaySound(const std::string& name) {
    calls.push_back("sound " + name);
}

void FakeControlServices::FinishShow(const std::string& name) {
    // Copied first, because the observer may clear itself through SetShowEndObserver and so
    // overwrite the map entry it is running from. Needs an observer set beforehand.
    const ZAR::Closure<void()> observer = observers[name];
    observer();
}

std::vector<std::string> FakeControlServices::Take() {
    std::vector<std::string> taken;
    // The swap empties the log, so each check sees just the calls made since the last one.
    taken.swap(calls);
    return taken;
}

namespace {

std::string Placed(int x, int y) {
    // The first two numbers are the position; the other ten are the same for every control.
    return "<TRANSFORM>" + std::to_string(x) + " " + std::to_string(y) +
           " 0 0 0 0 0 0 0 1 1 1</TRANSFORM>";
}

}  // namespace

ControlsTest::ControlsTest() {
    WriteFiles("<pause>" + Placed(300, 100) + "<BUTTON5 ID='2' TEXTURE='button.png'/></pause>");
}

void ControlsTest::WriteFiles(const std::string& pause) {
    auto& files = scene.scene.resources;
    // The 50 by 10 strips hold five pictures of 10 by 10 side by side.
    files.WritePng("strip.png", 50, 10);
    files.WritePng("halo.png", 12, 12);
    files.WritePng("back.png", 4, 4);
    files.WritePng("button.png", 50, 10);
    files.WritePng("track.png", 20, 10);
    files.WritePng("knob.png", 8, 8);
    files.WritePng("reset.png", 16, 16);
    files.Write("check.xml",
                "<check><CHECKBOX_IOS ID='0' TX_PANEL='track.png' TX_BTN='knob.png'>"
                "<POSITION>100 100</POSITION></CHECKBOX_IOS></check>");
    files.Write("hint.xml", "<hint speed='0.5'>" + Placed(200, 200) +
                                "<background><FILE>back.png</FILE></background>"
                                "<hint><FILE>halo.png</FILE><ANIMATION grid='1 1'/></hint>"
                                "<button_sprite><FILE>strip.png</FILE></button_sprite></hint>");
    files.Write("pause.xml", pause);
    files.Write("store.xml", "<store speed='0.5'>" + Placed(200, 200) +
                                 "<BUTTON5 ID='3' TEXTURE='button.png'/></store>");
    files.Write("reset.xml",
                "<reset time='0.2' begin_color='100 255 255 255' mid_color='200 255 255 255' "
                "end_color='255 255 0 0'>" +
                    Placed(400, 100) +
                    "<sprite><FILE>reset.png</FILE><ANIMATION grid='1 1'/></sprite></reset>");
    gameplaySettings.SetString("check_mode", "check.xml");
    gameplaySettings.SetString("hint_button", "hint.xml");
    gameplaySettings.SetString("pause_button", "pause.xml");
    gameplaySettings.SetString("store_button", "store.xml");
    gameplaySettings.SetString("reset_selection", "reset.xml");
}

bool ControlsTest::Start() {
    scene.Mount();
    // The settings and services are in place before the set is built and loaded.
    controls.Context().gameplaySettings = &gameplaySettings;
    controls.Context().services = &services;
    // Returning 0 tells the hint button that no hint was used, so it comes back by itself.
    controls.Build([this] {
        ++hintsUsed;
        return 0;
    });
    controls.AddDelegate(&delegate);
    const bool loaded = controls.LoadAll();
    // Textures are acquired and the level started even after a failed load, so tests can look at
    // the controls that did load.
    controls.AcquireTextures();
    hub.Fire(GEGame::kLevelStarted, false);
    // A level start may report a tool switch, which would otherwise count in the test.
    delegate.actions.clear();
    return loaded;
}

int32_t ControlsTest::PressAt(int x, int y, int button) {
    scene.input.MovePointer(x, y);
    controls.OnMouseMove();
    // Up, then a new pass, then down: this makes a fresh press even if an earlier test step left
    // the button held.
    scene.input.SetKey(button, 0);  // up before, whatever came earlier
    scene.input.NextPass();
    scene.input.Press(button);
    return controls.OnMouseDown(button);
}

int32_t ControlsTest::ReleaseAt(int x, int y, int button) {
    scene.input.MovePointer(x, y);
    controls.OnMouseMove();
    // The new pass keeps the release apart from a press made just before it.
    scene.input.NextPass();
    scene.input.Release(button);
    return controls.OnMouseUp(button);
}

void ControlsTest::MoveTo(int x, int y) {
    scene.input.MovePointer(x, y);
    controls.OnMouseMove();
}

void ControlsTest::Run(int frames) {
    scene.delta.Set(0.1f);
    for (int i = 0; i < frames; ++i) controls.Update();
}

const std::vector<ZAR::RecordingBackend::IndexedDraw>& ControlsTest::Draw() {
    return scene.scene.device.Record([this] { controls.Render(); });
}

int ControlsTest::DrawnQuads() {
    // Counts quads, so a check does not depend on how they are grouped into draw calls.
    return testkit::BoundsOf(Draw()).quads;
}

}  // namespace controls_testing
