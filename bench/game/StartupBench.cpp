// From process start to the loading screen's first frame and to the end of loading, with the
// game on the shipped Resources, headless (SDL offscreen, OpenAL's null driver, a settings
// folder of its own). Each sample is a new process of this program that runs the game's
// application main and is closed as soon as loading has ended: as shipped (the splashes take
// their time) and with every splash skipped by a press in each frame. Milliseconds.
// Then the game's own CPU time for one frame of the loading screen (AppRender, with the edge
// sprites) on the recording device, so the GL driver is left out: while the first splash is
// up, and once every splash has gone and the game is loaded but the loader has not returned.
// Microseconds.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "engine/core/Instances.h"
#include "engine/core/MainThread.h"
#include "engine/core/ZS_ENGINE_CALLBACKS.h"
#include "engine/loop/Engine.h"
#include "game/shell/AppCallbacks.h"
#include "game/shell/gcApplication.h"
#include "game/shell/gcLoaderScreen.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/LoopHook.h"
#include "tests/support/RecordingDevice.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRepository.h"

extern char** environ;

namespace {

constexpr const char* kChildFlag = "--startup-run";

int64_t Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The game in this process, as the program runs it; writes the steady-clock times of the
// loading screen's first frame and of the end of loading into `out`.
int RunGame(bool skipSplashes, const char* out) {
    testkit::ShippedStartFolder startFolder;
    int64_t firstFrame = 0, loaded = 0;
    testkit::LoopHook hook({.loopStart = {}, .afterRender = [&] {
                                if (AppState() == APP_LOADING) {
                                    if (!firstFrame) firstFrame = Now();
                                    if (skipSplashes) ZAR::RaiseSlot(ZAR::kSlotKeyDown, 1);
                                } else if (!loaded) {
                                    loaded = Now();
                                    ZAR::RaiseSlot(ZAR::kSlotClose);
                                }
                            }});
    const intptr_t result = AppMain(0);
    std::ofstream(out) << firstFrame << ' ' << loaded << '\n';
    return result == 100500 ? 0 : 1;
}

struct Sample {
    bool ok = false;
    double firstFrameMs = 0;
    double loadedMs = 0;
};

// One run of the game in a new process of this program.
Sample RunProcess(bool skipSplashes) {
    testkit::TempDir folder("startup-bench");
    const std::string out = (folder.path() / "times.txt").string();
    const std::string dataHome = (folder.path() / "data").string();
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    std::string program = "/proc/self/exe", flag = kChildFlag;
    std::string mode = skipSplashes ? "skip" : "shipped", outArgument = out;
    char* arguments[] = {program.data(), flag.data(), mode.data(), outArgument.data(), nullptr};
    const int64_t start = Now();
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environ) != 0) return {};
    int status = 0;
    waitpid(child, &status, 0);
    int64_t firstFrame = 0, loaded = 0;
    std::ifstream(out) >> firstFrame >> loaded;
    Sample sample;
    sample.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && firstFrame && loaded;
    sample.firstFrameMs = static_cast<double>(firstFrame - start) / 1e6;
    sample.loadedMs = static_cast<double>(loaded - start) / 1e6;
    return sample;
}

void ProcessStartToLoaded(benchmark::State& state, bool skipSplashes) {
    double firstFrameMs = 0, loadedMs = 0;
    for (auto _ : state) {
        const Sample sample = RunProcess(skipSplashes);
        if (!sample.ok) {
            state.SkipWithError("the game's run failed");
            return;
        }
        firstFrameMs += sample.firstFrameMs;
        loadedMs += sample.loadedMs;
        state.SetIterationTime(sample.loadedMs / 1e3);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["first_frame_ms"] = firstFrameMs / runs;
    state.counters["loaded_ms"] = loadedMs / runs;
}
BENCHMARK_CAPTURE(ProcessStartToLoaded, as_shipped, false)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ProcessStartToLoaded, splashes_skipped, true)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// The game's loading as the loader thread runs it, then a wait to be let go before the
// routine returns: the loading screen goes on with its progress held below 100.
std::atomic<bool> g_LetGo{false};
int32_t LoadAndHold(ZAR::ZC_LOADER* loader) {
    const int32_t result = AppLoaderThread(loader);
    while (!g_LetGo.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return result;
}

void LoadingFrame(benchmark::State& state, bool splashesGone) {
    if (!ZAR::g_Settings) ZAR::EngineGlobalsInit();
    testkit::RecordingDevice device;
    device.Backend().keepGeometry = false;
    testkit::ShippedRepository resources;
    testkit::FatalLoadErrorsThrow fatalErrors;
    testkit::TempDir dataHome("startup-bench");
    setenv("XDG_DATA_HOME", dataHome.path().c_str(), 1);
    gcApplication app;
    ResetAppCallbacksForTesting(&app);
    g_LetGo = false;
    if (!app.Startup()) return state.SkipWithError("the shipped game did not start");
    AppStartLoading(&LoadAndHold);
    gcLoaderScreen& screen = *AppLoaderScreen();
    while (screen.Progress() < 99) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ZAR::RunMainThreadRequests();
    if (splashesGone)
        while (screen.splashIndex < static_cast<int32_t>(screen.splashes.size()))
            screen.SkipSplash();
    testkit::FrameDeltaScope delta(0.0f);  // the frame stays where it is
    size_t draws = 0;
    for (auto _ : state) draws = device.Record([] { AppRender(0); }).size();
    state.counters["draw_calls"] = static_cast<double>(draws);
    g_LetGo = true;
    ResetAppCallbacksForTesting(nullptr);
    app.Shutdown();
}
BENCHMARK_CAPTURE(LoadingFrame, splash_showing, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LoadingFrame, splashes_gone, true)->Unit(benchmark::kMicrosecond);

}  // namespace

// Run with kChildFlag, the program is the game's process of one sample.
int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == kChildFlag) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("ALSOFT_DRIVERS", "null", 1);
        return RunGame(std::string(argv[2]) == "skip", argv[3]);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
