// The loading screen as shipped, one frame of its update and drawing on the recording render
// backend (no GPU): while a splash fades over the panels, and once every splash has gone and the
// window manager's passes run too. Microseconds.
#include <benchmark/benchmark.h>

#include "engine/gui/ZCWindowManager.h"
#include "game/shell/gcLoaderScreen.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/RecordingDevice.h"
#include "tests/support/TestRepository.h"
#include "tests/support/WindowKit.h"

namespace {

void LoadingScreenFrame(benchmark::State& state, bool splashesGone) {
    testkit::RecordingDevice device;
    device.Backend().keepGeometry = false;
    testkit::ShippedRepository resources;
    resources.Mount("data/share/main/other");
    resources.Mount("data/share/main/loading");
    ZAR::ZCWindowManager windows{nullptr, &testkit::CreateWindowForTesting};
    gcLoaderScreen screen(nullptr, &windows);
    if (screen.splashes.empty()) {
        state.SkipWithError("the shipped loading screen did not load");
        return;
    }
    screen.AcquireTextures();
    if (splashesGone)
        while (screen.splashIndex < int32_t(screen.splashes.size())) screen.SkipSplash();
    else
        screen.FadeOutSplash();
    testkit::FrameDeltaScope delta(0.0f);  // the frame stays where it is
    size_t draws = 0;
    for (auto _ : state) {
        draws = device
                    .Record([&] {
                        screen.Update();
                        screen.Draw();
                    })
                    .size();
    }
    state.counters["draw_calls"] = static_cast<double>(draws);
    screen.ReleaseTextures();
}
BENCHMARK_CAPTURE(LoadingScreenFrame, splash_fading, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LoadingScreenFrame, splashes_gone, true)->Unit(benchmark::kMicrosecond);

}  // namespace
