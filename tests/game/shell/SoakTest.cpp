// The soak: the whole game on the shipped Resources (SDL offscreen, OpenAL's null driver, a
// settings folder of its own) played by a seeded random player through SDL's event queue, in a
// child process so that a crash, a sanitizer's abort or the fatal load error's exit is seen and
// reported with the seed. The game's clock runs on the loop's own sleeps, so frames come as
// fast as the machine draws them while every time step stays what the game expects.
//
//   SOAK_SEED=n      replay a run (the short run in `make test` has a fixed seed; a long run
//                    takes a fresh one)
//   SOAK_SECONDS=n   play for n seconds of wall time (`make soak SECONDS=n`); without it, the
//                    short run of kShortFrames frames
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Instances.h"
#include "engine/platform/PlatformClock.h"
#include "engine/render/ZC_RENDER_DEVICE.h"
#include "game/shell/AppCallbacks.h"
#include "game/shell/gcApplication.h"
#include "tests/game/shell/SoakMemory.h"
#include "tests/game/shell/SoakPlayer.h"
#include "tests/game/shell/SoakScreen.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/EnvironmentScope.h"
#include "tests/support/LoopHook.h"
#include "tests/support/SdlInput.h"
#include "tests/support/SoundDriver.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRepository.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kTestName = "Soak.RandomPlayOverEveryScreen";
constexpr const char* kChildVariable = "SOAK_CHILD";
constexpr uint64_t kShortSeed = 20240611;
// The short run: 15 s of game time, 10 s in the sanitized build (which draws at half the speed).
#if defined(__SANITIZE_ADDRESS__)
constexpr int64_t kShortFrames = 600;
#else
constexpr int64_t kShortFrames = 900;
#endif
// Resident memory: a sample every few seconds once the warm-up has passed; a steady rise of
// more than the bound over the samples fails.
constexpr double kSampleSeconds = 5.0;
constexpr double kWarmUpSeconds = 60.0;
constexpr int64_t kRiseBound = 48ll << 20;
constexpr double kProgressSeconds = 60.0;
// Every few frames the frame is read back, which waits for its drawing: unpaced, the software
// rasterizer queues frames by the hundred (over a gigabyte), which would hide the game's own
// memory.
constexpr int64_t kReadBackFrames = 4;

struct SoakSettings {
    uint64_t seed = kShortSeed;
    double seconds = 0.0;  // wall time to play; 0 for the short run
};

SoakSettings ReadSettings() {
    SoakSettings settings;
    if (const char* seconds = std::getenv("SOAK_SECONDS")) settings.seconds = std::atof(seconds);
    if (const char* seed = std::getenv("SOAK_SEED"); seed && *seed)
        settings.seed = std::strtoull(seed, nullptr, 10);
    else if (settings.seconds > 0.0)
        settings.seed = std::random_device{}() * 65536ull + std::random_device{}() % 65536u;
    return settings;
}

void PushToSdl(const soak::SoakEvent& event) {
    switch (event.kind) {
        case soak::SoakEvent::kMove:
            return testkit::PushPointerMove(event.x, event.y);
        case soak::SoakEvent::kButton:
            return testkit::PushButton(event.button, event.down, event.x, event.y);
        case soak::SoakEvent::kKey:
            return testkit::PushKey(event.key, event.down, event.text);
        case soak::SoakEvent::kFocus:
            return testkit::PushFocus(event.down);
    }
}

// The platform's millisecond clock, moved on only by the loop's sleeps (at least 1 ms each, so
// a pass that waits always gets nearer its frame).
class LoopTime {
public:
    LoopTime() {
        ZAR::SetPlatformClockForTesting([this] { return now_.load(); });
        ZAR::SetPlatformSleepForTesting([this](uint32_t ms) { now_ += std::max<uint32_t>(ms, 1); });
    }
    ~LoopTime() {
        ZAR::SetPlatformClockForTesting({});
        ZAR::SetPlatformSleepForTesting({});
    }
    LoopTime(const LoopTime&) = delete;
    LoopTime& operator=(const LoopTime&) = delete;
    double Seconds() const { return (now_.load() - kStart) / 1000.0; }

private:
    static constexpr uint32_t kStart = 1000;
    std::atomic<uint32_t> now_{kStart};
};

void WaitForDrawing(std::vector<uint8_t>& pixels) {
    int width = 0, height = 0;
    if (ZAR::g_RenderDevice) ZAR::g_RenderDevice->ReadFramePixels(pixels, width, height);
}

// What the run saw.
struct SoakRecord {
    std::set<std::string> screens;
    std::vector<int64_t> residentSamples;  // after the warm-up
    std::vector<int64_t> heapSamples;      // the same, of the sanitizer's live heap
    int64_t residentAtStart = 0;
    Clock::time_point start = Clock::now();
    Clock::time_point nextSample;
    Clock::time_point nextProgress;
    bool closeAsked = false;
    int64_t closeFrame = 0;

    double Elapsed() const { return std::chrono::duration<double>(Clock::now() - start).count(); }
};

void SampleMemory(SoakRecord& record, double warmUp) {
    const Clock::time_point now = Clock::now();
    if (now < record.nextSample) return;
    record.nextSample = now + std::chrono::milliseconds(static_cast<int>(kSampleSeconds * 1000));
    if (record.Elapsed() < warmUp) return;
    record.residentSamples.push_back(soak::ResidentBytes());
    if (soak::LiveHeapBytes() >= 0) record.heapSamples.push_back(soak::LiveHeapBytes());
}

void PrintProgress(SoakRecord& record, int64_t frames, double gameSeconds) {
    if (Clock::now() < record.nextProgress) return;
    record.nextProgress = Clock::now() + std::chrono::seconds(static_cast<int>(kProgressSeconds));
    const int64_t heap = soak::LiveHeapBytes();
    const std::string heapText = heap < 0 ? "" : " (live heap " + soak::Megabytes(heap) + ")";
    std::printf("soak: %.0f s, frame %lld, game %.0f s, resident %s%s, screens %zu\n",
                record.Elapsed(), static_cast<long long>(frames), gameSeconds,
                soak::Megabytes(soak::ResidentBytes()).c_str(), heapText.c_str(),
                record.screens.size());
    std::fflush(stdout);
}

std::string Join(const std::set<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : " ") + name;
    return text;
}

// The run itself, in the child.
void PlayInThisProcess(const SoakSettings& settings) {
    testkit::UseNullSoundDriver();
    testkit::ShippedStartFolder startFolder;
    testkit::TempDir dataHome("soak");
    testkit::EnvironmentScope xdg("XDG_DATA_HOME", dataHome.path().string());
    gcApplication app;
    ResetAppCallbacksForTesting(&app);
    LoopTime time;
    soak::SoakPlayer player(settings.seed, &PushToSdl);
    SoakRecord record;
    record.residentAtStart = soak::ResidentBytes();
    record.nextSample = record.nextProgress = record.start;
    record.nextProgress += std::chrono::seconds(static_cast<int>(kProgressSeconds));
    const double warmUp = std::max(kWarmUpSeconds, settings.seconds / 10.0);
    std::vector<uint8_t> pixels;

    testkit::LoopHook hook({
        .loopStart = {},
        .afterRender =
            [&] {
                const int64_t frame = player.Frames();
                const bool done = settings.seconds > 0.0 ? record.Elapsed() >= settings.seconds
                                                         : frame >= kShortFrames;
                if (frame % kReadBackFrames == 0) WaitForDrawing(pixels);
                SampleMemory(record, warmUp);
                PrintProgress(record, frame, time.Seconds());
                if (!done) {
                    player.Frame(soak::ReadSoakView(app));
                    soak::AddActiveWindowNames(app, record.screens);
                } else if (!record.closeAsked || frame - record.closeFrame > 600) {
                    // The window's close button; asked again should a run not end.
                    record.closeAsked = true;
                    record.closeFrame = frame;
                    testkit::PushClose();
                }
            },
    });
    const intptr_t result = AppMain(0);
    ResetAppCallbacksForTesting(nullptr);

    // The sanitizer's quarantine fills the resident set for minutes: there the live heap is held
    // to the bound, and the resident set to the bound and the quarantine.
    const soak::MemoryVerdict memory =
        soak::JudgeResidentMemory(record.residentSamples, kRiseBound + soak::QuarantineBytes());
    const soak::MemoryVerdict heap = soak::JudgeResidentMemory(record.heapSamples, kRiseBound);
    std::printf("soak: seed %llu, %lld frames (%.0f s of game time) in %.0f s\n",
                static_cast<unsigned long long>(settings.seed),
                static_cast<long long>(player.Frames()), time.Seconds(), record.Elapsed());
    std::printf("soak: %zu screens: %s\n", record.screens.size(), Join(record.screens).c_str());
    std::string actions;
    for (const auto& [action, count] : player.Actions())
        actions += (actions.empty() ? "" : ", ") + std::to_string(count) + " " + action;
    std::printf("soak: actions: %s\n", actions.c_str());
    std::printf("soak: resident at start %s; %zu samples after %.0f s: %s\n",
                soak::Megabytes(record.residentAtStart).c_str(), record.residentSamples.size(),
                warmUp, memory.Describe().c_str());
    if (!record.heapSamples.empty()) std::printf("soak: live heap: %s\n", heap.Describe().c_str());
    std::fflush(stdout);

    EXPECT_EQ(result, 100500) << "the game ended as a closed game ends";
    EXPECT_TRUE(record.closeAsked) << "the game ended before the run's close";
    EXPECT_FALSE(memory.rising) << "resident memory rose steadily by more than "
                                << soak::Megabytes(kRiseBound + soak::QuarantineBytes()) << ": "
                                << memory.Describe();
    EXPECT_FALSE(heap.rising) << "the live heap rose steadily by more than "
                              << soak::Megabytes(kRiseBound) << ": " << heap.Describe();
    EXPECT_GT(record.screens.size(), 1u) << "the player got past the first screen";
}

// What a child's end means for a soak.
std::string Meaning(const testkit::ChildOutcome& outcome) {
    if (outcome.exited && outcome.exitCode == 255) return " (-1: the fatal load error)";
    if (outcome.exited && outcome.exitCode == 1) return " (a failed check, above)";
    if (outcome.exited && outcome.exitCode == 23) return " (the leak checker's report, above)";
    if (!outcome.exited && outcome.signal != 0 && !outcome.timedOut)
        return " (a crash, or a sanitizer's report above)";
    return "";
}

TEST(Soak, RandomPlayOverEveryScreen) {
    const SoakSettings settings = ReadSettings();
    if (std::getenv(kChildVariable)) return PlayInThisProcess(settings);

    const unsigned long long seed = settings.seed;
    std::printf("soak: seed %llu; replay with SOAK_SEED=%llu (make soak SEED=%llu)\n", seed, seed,
                seed);
    const auto limit = settings.seconds > 0.0
                           ? std::chrono::seconds(static_cast<int64_t>(settings.seconds) + 300)
                           : std::chrono::seconds(110);
    const testkit::ChildOutcome outcome = testkit::RunTestInChild(
        kTestName, {{kChildVariable, "1"}, {"SOAK_SEED", std::to_string(settings.seed)}}, limit);
    EXPECT_TRUE(outcome.Passed()) << outcome.Describe() << Meaning(outcome)
                                  << "; replay with SOAK_SEED=" << settings.seed;
}

}  // namespace
