// The game's busiest frame: the 25 by 20 level from the shipped files with its frame, clue bars,
// error markers, coins and controls, half played with a stroke under way; one frame of the
// level's update and drawing on the recording render backend (no GPU). Microseconds.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "tests/game/gameplay/LevelScreen.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/RecordingDevice.h"

namespace {

void LevelScreenFrame(benchmark::State& state) {
    testkit::RecordingDevice device;
    device.Backend().keepGeometry = false;
    level_testing::LevelScreen screen;
    if (!screen.Ready() || !screen.Load("pack_08", "lvl01.xml", 6, 6)) {
        state.SkipWithError("the shipped level screen did not load");
        return;
    }
    screen.Play(10, 5);
    screen.ambient.SetCoins(345);
    screen.board.BeginSelectionAt(GEElement::Square, {0, 14}, true);
    screen.board.ExtendSelectionTo(GEElement::Square, {24, 14}, true);
    testkit::FrameDeltaScope delta(1.0f / 60.0f);
    for (auto _ : state) {
        device.Backend().ClearRecord();
        device.Device().BeginFrame();
        screen.Update();
        screen.Draw();
        device.Device().EndFrame();
    }
    state.counters["draw_calls"] = static_cast<double>(device.Backend().draws.size());
}
BENCHMARK(LevelScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
