/*
 * Tests a loader whose routine runs on a thread of its own while the test polls it from outside.
 * The routine reports progress through the loader pointer and hands back its result as the
 * thread's exit code. The rule under test is that a true IsFinished comes with the exit code
 * already in place. Destroying a loader has to wait for its routine.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/ZC_LOADER.h"
#include "engine/core/ZS_THREAD.h"

using namespace ZAR;

namespace {

class TestLoader : public ZC_LOADER {
public:
    explicit TestLoader(Routine routine) : ZC_LOADER(routine) {}
    // Joined in the most derived destructor, so the routine cannot still be using the object while
    // its parts are destroyed.
    ~TestLoader() override { JoinThread(); }
    void Draw() override {}
    void Update() override {}

    std::atomic<bool> routineDone{false};
};

void Pause(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

TEST(Loader, FinishedFromAProgressOfOneHundred) {
    TestLoader loader(nullptr);
    EXPECT_EQ(loader.Progress(), 0);
    // With no routine started, progress alone decides: 99 is not finished, while 150 counts like
    // 100.
    for (auto [progress, finished] : {std::pair{0, false}, {99, false}, {100, true}, {150, true}}) {
        loader.SetProgress(progress);
        EXPECT_EQ(loader.IsFinished(), finished) << progress;
    }
    EXPECT_EQ(loader.ThreadExitCode(), 0);
    EXPECT_EQ(GetLoaderThreadExitCode(&loader), 0);
    EXPECT_EQ(GetLoaderThreadExitCode(nullptr), 0);
}

// A routine that writes 100 and is slow to return must never be read as finished without
// its result.
TEST(Loader, TheResultIsPublishedBeforeTheLoaderCountsAsFinished) {
    for (int32_t code : {-112, 1}) {
        // Static because the lambda captures nothing and so cannot reach a local of the test.
        static std::atomic<int32_t> s_code;
        s_code = code;
        TestLoader loader([](ZC_LOADER* self) -> int32_t {
            self->SetProgress(10);
            Pause(20);
            self->SetProgress(100);
            // Holds open the gap between progress 100 and the return; judging by progress alone
            // would show as a wrong code here.
            Pause(80);
            return s_code.load();
        });
        ASSERT_NE(loader.Start(), nullptr);
        EXPECT_EQ(loader.Start(), loader.Start()) << "started once";
        // "Not finished" says nothing of the exit code (the routine may return between two
        // reads); "finished" means the result is there.
        while (!loader.IsFinished()) Pause(1);
        EXPECT_EQ(GetLoaderThreadExitCode(&loader), code);
        EXPECT_EQ(loader.Progress(), 100);
    }
}

TEST(Loader, ManyShortLoadersPolledWithoutPauseNeverFinishWithoutTheirResult) {
    int finishedWithoutResult = 0;
    for (int i = 0; i < 300; ++i) {
        static std::atomic<int32_t> s_code;
        s_code = 1000 + i;
        TestLoader loader([](ZC_LOADER* self) -> int32_t {
            self->SetProgress(100);
            const int32_t code = s_code.load();
            for (int k = 0; k < 50; ++k) std::this_thread::yield();
            return code;
        });
        loader.Start();
        for (;;) {
            // With the code read first, the routine could return between the two reads and pair an
            // old code with a true flag.
            const bool finished = loader.IsFinished();  // read first
            const int32_t code = loader.ThreadExitCode();
            if (!finished) continue;
            if (code != 1000 + i) ++finishedWithoutResult;
            break;
        }
    }
    EXPECT_EQ(finishedWithoutResult, 0);
}

TEST(Loader, ARoutineThatNeverWritesOneHundredStillFinishes) {
    TestLoader loader([](ZC_LOADER* self) -> int32_t {
        self->SetProgress(40);
        return 7;
    });
    loader.Start();
    // Bounded to 2000 polls of 1 ms, so a loader that never finishes fails the test instead of
    // hanging it.
    for (int i = 0; i < 2000 && !loader.IsFinished(); ++i) Pause(1);
    EXPECT_TRUE(loader.IsFinished());
    EXPECT_EQ(loader.ThreadExitCode(), 7);
}

TEST(Loader, DestroyingWaitsForARunningRoutineAndReleasesItsThread) {
    const size_t threadsBefore = ThreadList().size();
    static std::atomic<bool> s_done;
    s_done = false;
    {
        TestLoader loader([](ZC_LOADER*) -> int32_t {
            Pause(100);
            s_done = true;
            return 1;
        });
        loader.Start();
        EXPECT_EQ(ThreadList().size(), threadsBefore + 1);
    }
    // True only if the destructor waited out the 100 ms sleep.
    EXPECT_TRUE(s_done.load());
    EXPECT_EQ(ThreadList().size(), threadsBefore);

    // A routine that has already returned: nothing to wait for.
    {
        TestLoader loader([](ZC_LOADER*) -> int32_t { return 1; });
        loader.Start();
        for (int i = 0; i < 2000 && !loader.IsFinished(); ++i) Pause(1);
    }
    EXPECT_EQ(ThreadList().size(), threadsBefore);
}

}  // namespace
