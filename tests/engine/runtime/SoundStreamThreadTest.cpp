/*
 * Plays a short tone whose stream is kept filled by a separate thread, and follows that thread
 * from start to join. The thread is listed in ThreadList() while it runs and is gone from it once
 * StopSoundStreamThread returns.
 */
#include <gtest/gtest.h>

#include "engine/runtime/SoundStreamThread.h"
#include "engine/runtime/ZC_SOUND_SYSTEM.h"
#include "engine/runtime/ZS_THREAD.h"
#include "tests/support/OggFixtures.h"
#include "tests/support/SoundTestSupport.h"

using namespace ZAR;
using testing_support::SteadyMilliseconds;
using testing_support::TickSoundUntil;

namespace {

TEST(SoundStreamThread, StreamsUntilAskedToStopAndIsJoined) {
    testing_support::UseNullSoundDriver();
    ZC_SOUND_SYSTEM system;
    ASSERT_EQ(system.Open(), 1);
    const auto bytes = testing_support::MakeOggTone({.channels = 2, .seconds = 0.8f});
    ZC_SOUND_STREAM* sound = system.CreateStream(bytes.data(), bytes.size(), 2, false);
    ASSERT_NE(sound, nullptr);

    // Compared with a baseline, since other threads may already be listed.
    const size_t threadsBefore = ThreadList().size();
    ZS_THREAD* thread = StartSoundStreamThread(&system);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(ThreadList().size(), threadsBefore + 1);

    sound->Play();
    // Only the sound thread refills and ends the sound here.
    EXPECT_TRUE(TickSoundUntil(
        nullptr, [&] { return !sound->PlayingFlag(); }, 8000));
    EXPECT_EQ(LiveSourceCount(), 0);

    // Stopping waits for the thread, so the time limit catches one that is slow to heed the
    // request.
    const int64_t start = SteadyMilliseconds();
    StopSoundStreamThread(thread);
    EXPECT_LT(SteadyMilliseconds() - start, 1000);
    EXPECT_EQ(ThreadList().size(), threadsBefore);
    StopSoundStreamThread(nullptr);
}

}  // namespace
