// One frame of the window manager (its update pass, then drawing every active window) with
// five windows open, one of them in its show transition, on the recording device.
#include <benchmark/benchmark.h>

#include "engine/gui/ZCWindow.h"
#include "engine/gui/ZCWindowManager.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/RecordingDevice.h"
#include "tests/support/WindowKit.h"

namespace {

using namespace ZAR;

void BM_WindowManagerFrame(benchmark::State& state) {
    testkit::RecordingDevice device;
    testkit::ShippedWindows shipped;
    testkit::FrameDeltaScope delta(1.0f / 60.0f);
    testkit::InputScope input;
    ZCWindowManager& manager = shipped.manager;
    // Two more dialogs from the same files, under names of their own.
    manager.LoadWindow("data/share/main/windows confirm_exit.xml")->name = "Confirm_Again";
    manager.LoadWindow("data/share/main/windows players_editbox.xml")->name = "Name_Again";
    for (const char* name : {"Confirm_Exit", "Players_EditBox", "Confirm_Again", "Name_Again"})
        manager.Show(name, true);
    // The fade over them all stays in its transition for the whole run.
    manager.FindWindow("Fade_Transition")->showTime = 1e9f;
    manager.Show("Fade_Transition");
    manager.Update();
    if (manager.ActiveWindows().size() != 5) state.SkipWithError("not five windows open");

    size_t draws = 0;
    for (auto _ : state) {
        manager.Update();
        draws = device.Record([&] { manager.Render(); }).size();
        benchmark::ClobberMemory();
    }
    if (!manager.FindWindow("Fade_Transition")->IsInTransition())
        state.SkipWithError("the transition ended");
    state.counters["draw_calls"] = static_cast<double>(draws);
}
BENCHMARK(BM_WindowManagerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
