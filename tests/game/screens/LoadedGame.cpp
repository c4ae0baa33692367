/*
 * Builds one running game per object and drives it by hand: tests act on the game and its windows,
 * and these helpers pass time by calling the game's update through Frames. Settle and WaitFor step
 * one frame at a time up to a limit, so a window that never comes to rest ends the wait instead of
 * hanging the run. A failed start leaves ready false, so a test checks ready before it uses the
 * player.
 */
#include "tests/game/screens/LoadedGame.h"

#include <gtest/gtest.h>

#include "engine/core/MainThread.h"
#include "game/gameplay/gcElement.h"
#include "game/gameplay/gcProcess.h"
#include "game/shell/gcPlayer.h"

namespace screen_testing {

LoadedGame::LoadedGame() {
    if (!app.Startup()) {
        ADD_FAILURE() << "the game does not start";
        return;
    }
    // Both go in before Init, so loading already runs with the recording tutorial and a cursor
    // handler that does nothing.
    Game().SetTutorialSteps(&tutorial);
    Game().SetSystemCursorForTesting([](bool) {});
    ready = Game().Init() && Game().PrepareWindows();
    ZAR::RunMainThreadRequests();
    player = Game().CreatePlayer(L"Anna");
    if (!ready || !player) ADD_FAILURE() << "the game does not load";
    ready = ready && player;
}

LoadedGame::~LoadedGame() {
    app.Shutdown();
}

bool LoadedGame::StartLevel(const std::string& level) {
    if (!Game().StartLevel(level)) return false;
    Settle();
    return true;
}

void LoadedGame::Frames(int count, float seconds) {
    testkit::FrameDeltaScope delta(seconds);
    for (int i = 0; i < count; ++i) Game().Update();
}

void LoadedGame::Settle() {
    for (int i = 0; i < 300; ++i) {
        // The fade counts as moving for as long as it is active, whatever its own transition state
        // says.
        bool moving = IsActive("Fade_Transition");
        for (ZAR::ZCWindow* window : Windows().ActiveWindows())
            moving = moving || window->IsInTransition();
        if (!moving) return;
        Frames(1);
    }
    ADD_FAILURE() << "the windows never came to rest";
}

void LoadedGame::Click(const std::string& window, int32_t buttonId) {
    ZAR::ZCWindow* shown = Windows().FindActiveWindow(window);
    if (!shown)
        ADD_FAILURE() << window << " is not shown";
    else
        shown->OnButton(buttonId);
}

testkit::RecordingWindow* LoadedGame::AddStandIn(const std::string& name) {
    return static_cast<testkit::RecordingWindow*>(Windows().AddWindow(testkit::LoadTestWindow(
        "<w _name=\"" + name + "\" _typeOpen=\"SH_MOMENTAL\" _typeClose=\"SH_MOMENTAL\"/>",
        &log)));
}

void LoadedGame::Close(const std::string& name) {
    if (ZAR::ZCWindow* shown = Windows().FindActiveWindow(name)) shown->Hide(true);
    Frames(2);
}

void LoadedGame::Solve(int wrong, int count) {
    gcProcess& board = Game().Gameplay().Process();
    const CellList filled = board.Cells(kFilledCells);
    for (gcElement* cell : filled) {
        // The default count of -1 only moves away from zero, so every cell is played. Solve(1, 3)
        // crosses the first cell, squares the next two and stops.
        if (count-- == 0) break;
        const GEElement::Type tool = wrong-- > 0 ? GEElement::Cross : GEElement::Square;
        board.BeginSelectionAt(tool, {cell->column, cell->row}, false);
        board.CommitSelection(tool, false);
    }
    Frames(20);
}

bool LoadedGame::WaitFor(const std::string& name) {
    for (int i = 0; i < 600; ++i) {
        const ZAR::ZCWindow* shown = Windows().FindActiveWindow(name);
        if (shown && !shown->IsInTransition()) return true;
        Frames(1);
    }
    return false;
}

}  // namespace screen_testing
