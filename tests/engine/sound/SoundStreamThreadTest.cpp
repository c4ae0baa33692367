#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/ZS_ENGINE_CALLBACKS.h"
#include "engine/core/ZS_FRAME_CLOCK.h"
#include "engine/core/ZS_THREAD.h"
#include "engine/loop/Engine.h"
#include "engine/platform/PlatformMessageBox.h"
#include "engine/sound/SoundStreamThread.h"
#include "engine/sound/ZC_SOUND_SYSTEM.h"
#include "tests/support/OggFixtures.h"
#include "tests/support/SoundDriver.h"

using namespace ZAR;
using testkit::SteadyMilliseconds;
using testkit::TickSoundUntil;

namespace {

TEST(SoundStreamThread, StreamsUntilAskedToStopAndIsJoined) {
    testkit::UseNullSoundDriver();
    ZC_SOUND_SYSTEM system;
    ASSERT_EQ(system.Open(), 1);
    const auto bytes = testkit::MakeOggTone({.channels = 2, .seconds = 0.8f});
    ZC_SOUND_STREAM* sound = system.CreateStream(bytes.data(), bytes.size(), 2, false);
    ASSERT_NE(sound, nullptr);

    const size_t threadsBefore = ThreadList().size();
    ZS_THREAD* thread = StartSoundStreamThread(&system);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(ThreadList().size(), threadsBefore + 1);

    sound->Play();
    // Only the sound thread refills and ends the sound here.
    EXPECT_TRUE(TickSoundUntil(
        nullptr, [&] { return !sound->PlayingFlag(); }, 8000));
    EXPECT_EQ(LiveSourceCount(), 0);

    const int64_t start = SteadyMilliseconds();
    StopSoundStreamThread(thread);
    EXPECT_LT(SteadyMilliseconds() - start, 1000);
    EXPECT_EQ(ThreadList().size(), threadsBefore);
    StopSoundStreamThread(nullptr);
}

// The main clock writes slot 0 while the sound thread adds it to a playing sound's time
// (a race that ThreadSanitizer reports unless both sides are atomic).
TEST(SoundStreamThread, PlayedTimeFollowsTheMainClockWhileTheThreadStreams) {
    testkit::UseNullSoundDriver();
    ZC_SOUND_SYSTEM system;
    ASSERT_EQ(system.Open(), 1);
    const auto bytes = testkit::MakeOggTone({.channels = 2, .seconds = 2.0f});
    ZC_SOUND_STREAM* sound = system.CreateStream(bytes.data(), bytes.size(), 2, false);
    ASSERT_NE(sound, nullptr);
    sound->Play();
    ZS_THREAD* thread = StartSoundStreamThread(&system);
    ZS_FRAME_CLOCK clock(&g_EngineCallbacks.frameDelta);
    EXPECT_TRUE(TickSoundUntil(
        nullptr,
        [&] {
            clock.Tick();
            return sound->PlayedTime() > 0.05f;
        },
        4000));
    StopSoundStreamThread(thread);
    g_EngineCallbacks.frameDelta = 0.0f;
}

intptr_t InitOk(intptr_t) {
    return 1;
}

// Engine start-up and shutdown around the sound system, in a fresh process each, because
// OpenAL Soft reads its drivers once per process. The exit code tells what went wrong.
void RunEngineWithSoundDrivers(const char* drivers, bool expectDevice) {
    setenv("ALSOFT_DRIVERS", drivers, 1);
    int warnings = 0;
    SetMessageBoxHandlerForTesting([&](const std::string& caption, const std::string&) {
        if (caption == "Warning") ++warnings;
    });
    EngineGlobalsInit();
    g_EngineCallbacks.slots[kSlotInit] = CreateCallback(InitOk);
    if (EngineInit("") != 1) std::_Exit(10);
    if (!g_SoundSystem) std::_Exit(11);
    if (g_SoundSystem->IsOpen() != expectDevice) std::_Exit(12);
    if (warnings != (expectDevice ? 0 : 1)) std::_Exit(13);
    // The loop's thread, as the engine starts it, with a sound streaming.
    const auto bytes = testkit::MakeOggTone({.seconds = 2.0f});
    ZC_SOUND_STREAM* sound = g_SoundSystem->CreateStream(bytes.data(), bytes.size(), 2, false);
    if (!sound) std::_Exit(14);
    sound->Play();
    const size_t threadsBefore = ThreadList().size();
    g_Settings->soundThread = StartSoundStreamThread(g_SoundSystem);
    TickSoundUntil(
        nullptr, [] { return false; }, 100);
    EngineShutdown();
    if (g_SoundSystem || g_Settings->soundThread) std::_Exit(15);
    if (ThreadList().size() != threadsBefore) std::_Exit(16);
    if (LiveSourceCount() != 0) std::_Exit(17);
    std::_Exit(0);
}

TEST(SoundStreamThread, TheEngineStartsAndShutsDownWithAndWithoutASoundDevice) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunEngineWithSoundDrivers("null", true), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(RunEngineWithSoundDrivers("no-such-driver", false), ::testing::ExitedWithCode(0),
                "");
}

}  // namespace
