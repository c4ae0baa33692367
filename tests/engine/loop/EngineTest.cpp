/*
 * Tests the engine's command line, callback slots, frame clock and main loop without waiting for
 * real time. A fake clock and a recording sleep replace the platform's, so a test moves time by
 * hand and then calls the update and render steps in that order, as a pass of the loop does. The
 * callbacks count or note their calls, which shows what ran and when. Much of the state is global,
 * so the fixtures fill it before a test and release it afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/ZCPropertyMap.h"
#include "engine/loop/Engine.h"
#include "engine/platform/PlatformClock.h"
#include "engine/render/ZC_WINDOW.h"
#include "engine/render/ZS_INPUT_STATE.h"
#include "engine/sound/SoundStreamThread.h"
#include "tests/support/RecordingDevice.h"

using namespace ZAR;

namespace {

// A driven millisecond clock and a recording sleep.
struct FakeTime {
    uint32_t now = 1000;
    std::vector<uint32_t> sleeps;

    // Both lambdas hold this object's address, so they must not outlive it; the destructor removes
    // them. The sleep only records its length and does not move the clock on.
    FakeTime() {
        SetPlatformClockForTesting([this] { return now; });
        SetPlatformSleepForTesting([this](uint32_t ms) { sleeps.push_back(ms); });
    }
    ~FakeTime() {
        SetPlatformClockForTesting({});
        SetPlatformSleepForTesting({});
    }
};

// The counters are globals because the callbacks are plain functions that cannot carry state of
// their own; SetUp sets them back to 0.
int g_updates = 0;
int g_renders = 0;
intptr_t CountUpdate(intptr_t) {
    return ++g_updates;
}
intptr_t CountRender(intptr_t) {
    return ++g_renders;
}
// Clears the running flag from inside a pass, to show what the step reports when that happens.
intptr_t StopOnRender(intptr_t) {
    ++g_renders;
    g_Settings->running = false;
    return 0;
}
intptr_t Echo(intptr_t value) {
    return value;
}

class EngineLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        EngineGlobalsInit();
        // The time member exists before SetUp runs, so this clock takes its starting tick from the
        // fake time, 1000. On each tick it writes the delta into the callbacks' frameDelta.
        g_FrameClock = new ZS_FRAME_CLOCK(&g_EngineCallbacks.frameDelta);
        g_EngineCallbacks.slots[kSlotUpdate] = CreateCallback(CountUpdate);
        g_EngineCallbacks.slots[kSlotRender] = CreateCallback(CountRender);
        g_updates = g_renders = 0;
    }
    void TearDown() override {
        // Whatever callback is in the slot at this point is deleted, so a test may put its own in
        // place if it deletes the old one first.
        for (int slot : {kSlotUpdate, kSlotRender}) {
            delete g_EngineCallbacks.slots[slot];
            g_EngineCallbacks.slots[slot] = nullptr;
        }
        delete g_FrameClock;
        g_FrameClock = nullptr;
    }
    FakeTime time;
};

}  // namespace

TEST(CommandLine, PairsKeysAndValues) {
    struct Case {
        std::vector<const char*> args;
        std::vector<std::pair<std::string, std::string>> expected;  // key, text form
    };
    // A key is kept only if another argument follows it. In "-a -b" the next argument is itself a
    // key, so a gets "1", while b comes last and is dropped. A value with no key before it, like
    // "two", is ignored, and a lone dash is a key with an empty name.
    const std::vector<Case> cases = {
        {{"game", "-x"}, {}},
        {{"game", "-a", "-b"}, {{"a", "1"}}},
        {{"game", "-a", "one", "two"}, {{"a", "one"}}},
        {{"game", "-a", "one", "-b", "two"}, {{"a", "one"}, {"b", "two"}}},
        {{"game", "-a", "1", "-b", "-c", "2"}, {{"a", "1"}, {"b", "1"}, {"c", "2"}}},
        {{"game", "-", "v"}, {{"", "v"}}},
    };
    for (const Case& c : cases) {
        ZCPropertyMap map;
        ParseCommandLine(static_cast<int>(c.args.size()), c.args.data(), map);
        // Comparing the sizes first catches extra entries, which the lookups below would not
        // notice.
        ASSERT_EQ(map.Entries().size(), c.expected.size()) << c.args.size();
        for (const auto& [key, text] : c.expected) EXPECT_EQ(map.GetString(key), text) << key;
    }
}

TEST(Callbacks, RaisingFollowsTheRecordRule) {
    EXPECT_EQ(InvokeCallback(nullptr), kResultMissing);
    ZS_CALLBACK empty;
    EXPECT_EQ(InvokeCallback(&empty), 0);
    ZS_CALLBACK* echo = CreateCallback(Echo);
    // The stored value is passed when the caller gives no argument; an explicit argument such as 7
    // takes its place.
    echo->userValue = 42;
    EXPECT_EQ(InvokeCallback(echo), 42);
    EXPECT_EQ(InvokeCallback(echo, 7), 7);
    // Pointer-sized values carry objects.
    int object = 0;
    EXPECT_EQ(InvokeCallback(echo, reinterpret_cast<intptr_t>(&object)),
              reinterpret_cast<intptr_t>(&object));
    g_EngineCallbacks.slots[kSlotLoopStart] = echo;
    EXPECT_EQ(RaiseSlot(kSlotLoopStart), 42);
    g_EngineCallbacks.slots[kSlotLoopStart] = nullptr;
    // An empty slot and a slot number out of range both give 0, unlike a null record passed to
    // InvokeCallback, which gives kResultMissing.
    EXPECT_EQ(RaiseSlot(kSlotLoopStart), 0);
    EXPECT_EQ(RaiseSlot(99), 0);
    delete echo;
}

TEST(Callbacks, MainWithoutApplicationGivesMissing) {
    ZS_CALLBACK* saved = g_EngineCallbacks.slots[kSlotMain];
    g_EngineCallbacks.slots[kSlotMain] = nullptr;
    const char* args[] = {"game", "-lang", "en"};
    EXPECT_EQ(EngineMain(3, args), kResultMissing);
    // The arguments are parsed even though there is no application to run.
    ASSERT_NE(g_CommandLine, nullptr);
    EXPECT_EQ(g_CommandLine->GetString("lang"), "en");
    ZS_CALLBACK noFunction;
    g_EngineCallbacks.slots[kSlotMain] = &noFunction;
    EXPECT_EQ(EngineMain(1, args), 0);
    // The slot points to a local record, so the saved callback has to go back before the test
    // returns.
    g_EngineCallbacks.slots[kSlotMain] = saved;
    delete g_CommandLine;
    g_CommandLine = nullptr;
}

TEST(FrameClock, CapsAndWraps) {
    FakeTime time;
    float target = -1.0f;
    ZS_FRAME_CLOCK clock(&target);
    // The cap is about 33 ms, so the 200 ms step below is cut to it, and the return value, the
    // target and the total must agree on the cut value.
    clock.maximumDelta = 1.0f / 30.0f;
    time.now += 200;
    EXPECT_FLOAT_EQ(clock.Tick(), 1.0f / 30.0f);
    EXPECT_FLOAT_EQ(target, 1.0f / 30.0f);
    EXPECT_FLOAT_EQ(clock.total, 1.0f / 30.0f);

    time.now = 0xFFFFFFF0u;
    // This tick only moves the last tick to just below the wrap. Unsigned subtraction then gives
    // 16 ms up to zero plus 4 after it, and 20 ms is under the cap.
    clock.Tick();
    time.now = 0x00000004u;  // the counter wrapped: 20 ms later
    EXPECT_FLOAT_EQ(clock.Tick(), 0.020f);
    EXPECT_EQ(clock.lastTick, 4u);
}

TEST_F(EngineLoopTest, EarlyPassSleepsAndRendersNothing) {
    g_Settings->updateRate = 60;
    g_Settings->renderRate = 0;
    // First update due at 1/60 s = 16.67 ms; 11.17 ms have passed, so 5.5 ms remain.
    time.now += 11;
    g_Settings->updateAccumulator = 0.00017f;
    // The remaining 5.5 ms are slept as 5 whole milliseconds. The render step of the same pass
    // then does nothing, and its accumulator stays at 0.
    EngineUpdateStep();
    EngineRenderStep();
    ASSERT_EQ(time.sleeps.size(), 1u);
    EXPECT_EQ(time.sleeps[0], 5u);
    EXPECT_EQ(g_updates, 0);
    EXPECT_EQ(g_renders, 0);
    EXPECT_FLOAT_EQ(g_Settings->renderAccumulator, 0.0f);

    // That makes 17.17 ms in total, past the 16.67 ms mark, so this pass updates and renders
    // without another sleep.
    time.now += 6;  // now due
    EngineUpdateStep();
    EngineRenderStep();
    EXPECT_EQ(g_updates, 1);
    EXPECT_EQ(g_renders, 1);
    EXPECT_EQ(time.sleeps.size(), 1u);
}

TEST_F(EngineLoopTest, RenderRateSkipsFramesUntilDue) {
    g_Settings->updateRate = 0;
    g_Settings->renderRate = 50;  // a frame every 20 ms
    for (int pass = 0; pass < 10; ++pass) {
        time.now += 10;
        EngineUpdateStep();
        EngineRenderStep();
    }
    EXPECT_EQ(g_updates, 10);
    // Every second pass of 10 ms reaches the 20 ms. One frame of slack allows for float sums that
    // fall just short of it.
    EXPECT_NEAR(g_renders, 5, 1);
}

TEST_F(EngineLoopTest, MeasuredRatesRollOverEachSecond) {
    g_Settings->renderRate = 0;
    // 120 passes of 10 ms make 1.2 s: the first full second becomes the measured rate of about
    // 100, and the 20 updates after it remain in the running count.
    for (int pass = 0; pass < 120; ++pass) {
        time.now += 10;
        EngineUpdateStep();
        EngineRenderStep();
    }
    EXPECT_NEAR(g_Settings->measuredUpdateRate, 100, 1);
    EXPECT_NEAR(g_Settings->updateCount, 20, 1);
    EXPECT_NEAR(g_Settings->measuredRenderRate, 100, 1);
}

TEST_F(EngineLoopTest, StepOnceNeedsARunningEngine) {
    g_Settings->renderRate = 0;
    g_Settings->running = false;
    EXPECT_EQ(EngineStepOnce(0), kResultNotRunning);
    g_Settings->running = true;
    time.now += 10;
    EXPECT_EQ(EngineStepOnce(0), kResultOk);
    EXPECT_EQ(g_renders, 1);

    // The flag is looked at when the step begins, so a pass that clears it on the way still ends
    // with kResultOk.
    delete g_EngineCallbacks.slots[kSlotRender];
    g_EngineCallbacks.slots[kSlotRender] = CreateCallback(StopOnRender);
    time.now += 10;
    EXPECT_EQ(EngineStepOnce(0), kResultOk);
    EXPECT_FALSE(g_Settings->running);
}

TEST_F(EngineLoopTest, DisplayModeAppliesOnlyChanges) {
    ZC_WINDOW window(1024, 768);  // never opened: the mode is only recorded
    g_Window = &window;
    g_Settings->fullScreen = false;
    g_Settings->keepAspect = false;
    EngineSetDisplayMode(true);
    EXPECT_TRUE(g_Settings->fullScreen);
    EXPECT_TRUE(g_Settings->keepAspect);
    EXPECT_TRUE(window.fullScreen);
    EXPECT_TRUE(window.keepAspect);
    // The same mode again leaves the window alone.
    window.gameWidth = 640;
    EngineSetDisplayMode(true);
    EXPECT_EQ(window.gameWidth, 640);
    EngineSetDisplayMode(false);
    EXPECT_EQ(window.gameWidth, 1024);
    EXPECT_FALSE(window.fullScreen);
    // The window is a local object, so the global must not keep its address past this test.
    g_Window = nullptr;
}

// The loop itself, on an input state and the recording device.
namespace {

std::vector<std::string> g_order;
// Each slot gets its own instance, since a plain function cannot tell which slot called it. The
// "7" counted below has to equal kSlotUpdate: with another number the count would stay 0, and 0 %
// 3 would end the loop at the first update.
template <int Slot>
intptr_t Note(intptr_t) {
    g_order.push_back(std::to_string(Slot));
    // The third update ends the loop: the render step of that pass does not run.
    if (Slot == kSlotUpdate && std::count(g_order.begin(), g_order.end(), "7") % 3 == 0)
        g_Settings->running = false;
    return 0;
}

class EngineRunTest : public EngineLoopTest {
protected:
    void SetUp() override {
        // The base puts counting callbacks in the update and render slots; they are deleted here
        // before the noting ones replace them.
        EngineLoopTest::SetUp();
        for (int slot : {kSlotLoopStart, kSlotUpdate, kSlotRender, kSlotLoopEnd})
            delete g_EngineCallbacks.slots[slot];
        g_EngineCallbacks.slots[kSlotLoopStart] = CreateCallback(Note<kSlotLoopStart>);
        g_EngineCallbacks.slots[kSlotUpdate] = CreateCallback(Note<kSlotUpdate>);
        g_EngineCallbacks.slots[kSlotRender] = CreateCallback(Note<kSlotRender>);
        g_EngineCallbacks.slots[kSlotLoopEnd] = CreateCallback(Note<kSlotLoopEnd>);
        g_order.clear();
        g_Settings->updateRate = 0;
        g_Settings->renderRate = 0;
        // Time moves on with every sleep and every clock read, so each pass updates.
        SetPlatformClockForTesting([this] { return time.now += 20; });
    }
    void TearDown() override {
        // Only the two extra slots are freed here, as the base frees update and render. The sound
        // thread is stopped while the settings that hold it are still in use; it is null when the
        // loop never started.
        for (int slot : {kSlotLoopStart, kSlotLoopEnd}) {
            delete g_EngineCallbacks.slots[slot];
            g_EngineCallbacks.slots[slot] = nullptr;
        }
        g_Input = nullptr;
        StopSoundStreamThread(g_Settings->soundThread);
        g_Settings->soundThread = nullptr;
        EngineLoopTest::TearDown();
    }
    ZS_INPUT_STATE input;
};

}  // namespace

TEST_F(EngineRunTest, LoopStartThenPassesUntilRunningClearsThenLoopEnd) {
    testkit::RecordingDevice device;
    g_Input = &input;
    EngineRun();
    // 3 is the loop's start, 7 an update, 8 a render and 6 the end. The third update clears the
    // flag, so no 8 stands between the last 7 and the 6.
    EXPECT_EQ(g_order, (std::vector<std::string>{"3", "7", "8", "7", "8", "7", "6"}));
    EXPECT_FALSE(g_Settings->running);
    EXPECT_NE(g_Settings->soundThread, nullptr);
}

TEST_F(EngineRunTest, WithoutAnInputStateOrADeviceTheLoopDoesNotStart) {
    {
        testkit::RecordingDevice device;  // but no input state
        EngineRun();
    }
    g_Input = &input;  // but no device
    EngineRun();
    EXPECT_TRUE(g_order.empty());
    EXPECT_FALSE(g_Settings->running);
    EXPECT_EQ(g_Settings->soundThread, nullptr);
}

TEST(EngineCloseDeathTest, TheDefaultCloseHandlerEndsTheProcessWithItsCode) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // -100500 as the operating system keeps it: its low 8 bits.
    EXPECT_EXIT(DefaultCloseHandler(0), ::testing::ExitedWithCode(-100500 & 0xFF), "");
    // The low 8 bits of -100500 are 108. Registering an application is enough to put the handler
    // in the close slot; an exit code of 0 would mean that raising the slot came back.
    EXPECT_EXIT(
        {
            RegisterApplicationMain(Echo);
            RaiseSlot(kSlotClose);
            std::exit(0);
        },
        ::testing::ExitedWithCode(-100500 & 0xFF), "");
}
