/*
 * Plays through the loss and return of lives under a fake clock, comparing the count, the
 * countdown and the queue of loss times after each step. The clock has to be set before a life is
 * lost, updated or refilled, because the results depend on the current time. The most lives a
 * player can have is the count of the "life" item, kept apart from the lives left. Further tests
 * cover a full count, a missing item and times at the limits of 64 bits.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <limits>
#include <string>

#include "game/shell/gcPlayer.h"
#include "tests/game/shell/ShellFixtures.h"

namespace {

using shell_testing::FakeWallClock;

constexpr int64_t kStart = 1700000000;  // a day of play from here
constexpr int64_t kInterval = 1800;

class LivesTest : public ::testing::Test {
protected:
    // The item count is the maximum and health.count the lives left; both start at 5, so the
    // player begins with nothing to refill.
    void SetUp() override {
        player.SetItemCount("life", 5);
        player.health.count = 5;
        player.health.refillInterval = kInterval;
    }
    std::deque<int64_t> Queue() const {  // loss times from the start of the day
        std::deque<int64_t> relative;
        for (int64_t time : player.health.lossQueue) relative.push_back(time - kStart);
        return relative;
    }

    FakeWallClock clock{kStart};
    gcPlayer player;
};

enum class Act { kLose, kUpdate, kRefill, kBuyLife };

const char* Name(Act act) {
    switch (act) {
        case Act::kLose: return "lose";
        case Act::kUpdate: return "update";
        case Act::kRefill: return "refill";
        default: return "buy a life";
    }
}

// Lives come back one interval apart, oldest loss first, whether the game's frame countdown
// (refill) or a return to the game (update) brings them.
TEST_F(LivesTest, ADayOfLossesAndRefills) {
    // A queued time is when the wait for that life begins: the time of the loss, or one interval
    // after the last entry if that is later. Losing lives at 0 and 100 queues 0 and 1800. The
    // countdown is the first entry plus 1800 minus the present, so 1700 at 100. At 9000 the
    // entries 1800, 3600 and 5400 have all run out and three lives return. The refused loss at
    // 9010 changes nothing, not even the countdown.
    const struct {
        int64_t at;  // seconds after the start
        Act act;
        bool result;
        int32_t lives;
        bool refilling;
        double countdown;
        std::deque<int64_t> queue;
    } day[] = {
        {0, Act::kLose, true, 4, true, 1800, {0}},
        {100, Act::kLose, true, 3, true, 1700, {0, 1800}},
        {200, Act::kLose, true, 2, true, 1600, {0, 1800, 3600}},
        {1799, Act::kUpdate, true, 2, true, 1, {0, 1800, 3600}},
        {1800, Act::kUpdate, true, 3, true, 1800, {1800, 3600}},
        {2000, Act::kLose, true, 2, true, 1600, {1800, 3600, 5400}},
        // Two hours away: every life that fell due comes back at once.
        {9000, Act::kUpdate, true, 5, false, 0, {}},
        {9000, Act::kLose, true, 4, true, 1800, {9000}},
        {9000, Act::kLose, true, 3, true, 1800, {9000, 10800}},
        {9000, Act::kLose, true, 2, true, 1800, {9000, 10800, 12600}},
        {9000, Act::kLose, true, 1, true, 1800, {9000, 10800, 12600, 14400}},
        {9000, Act::kLose, true, 0, true, 1800, {9000, 10800, 12600, 14400, 16200}},
        {9010, Act::kLose, false, 0, true, 1800, {9000, 10800, 12600, 14400, 16200}},
        // The frame countdown ran out a little early: the oldest loss comes back.
        {10790, Act::kRefill, true, 1, true, 1810, {10800, 12600, 14400, 16200}},
        {12600, Act::kUpdate, true, 2, true, 1800, {12600, 14400, 16200}},
        {13000, Act::kBuyLife, true, 2, true, 1400, {12600, 14400, 16200}},
        // Three lives came back; the bought sixth one is not refilled by itself.
        {50000, Act::kUpdate, true, 5, false, 0, {}},
        {50010, Act::kRefill, true, 6, false, 0, {}},
        {50020, Act::kRefill, false, 6, false, 0, {}},
        {86399, Act::kLose, true, 5, true, 1800, {86399}},
    };
    for (const auto& step : day) {
        SCOPED_TRACE(std::string(Name(step.act)) + " at " + std::to_string(step.at));
        clock.Set(kStart + step.at);
        // Update returns nothing, so its rows expect the true set here.
        bool result = true;
        switch (step.act) {
            case Act::kLose: result = player.health.LoseLife(); break;
            case Act::kUpdate: player.health.Update(); break;
            case Act::kRefill: result = player.health.RefillOne(); break;
            case Act::kBuyLife:
                // Buying raises the maximum to 6 but gives no life at once: the row still expects
                // 2.
                player.SetItemCount("life", 6);
                player.health.Update();
                break;
        }
        EXPECT_EQ(result, step.result);
        EXPECT_EQ(player.health.count, step.lives);
        EXPECT_EQ(player.health.refilling, step.refilling);
        EXPECT_DOUBLE_EQ(player.health.countdown, step.countdown);
        EXPECT_EQ(Queue(), step.queue);
    }
}

TEST_F(LivesTest, AtTheMaximumNothingIsRefillingAndTheQueueIsCleared) {
    // Neither loss is due yet with an interval of 1800, so the queue is emptied because the count
    // is at its maximum.
    player.health.lossQueue = {kStart - 10, kStart};
    player.health.refilling = true;
    player.health.countdown = 5.0;
    player.health.Update();
    EXPECT_FALSE(player.health.refilling);
    EXPECT_EQ(player.health.countdown, 0.0);
    EXPECT_TRUE(player.health.lossQueue.empty());
}

TEST(Lives, WithoutALifeItemTheMaximumIsNought) {
    FakeWallClock clock(kStart);
    gcPlayer player;
    // One life is more than the maximum of 0. It is kept, not cut down, but no further life is
    // added.
    player.health.count = 1;
    player.health.lossQueue = {kStart};
    player.health.refilling = true;
    player.health.Update();
    EXPECT_FALSE(player.health.refilling);
    EXPECT_FALSE(player.health.RefillOne());
    EXPECT_EQ(player.health.count, 1);
}

// Loss times and intervals come from the profiles file; none of them may overflow.
TEST(Lives, TimesAtTheEdgesOf64BitsStayInRange) {
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    FakeWallClock clock(kStart);
    gcPlayer player;
    player.SetItemCount("life", 3);
    player.health.count = 2;
    player.health.refillInterval = kMax;
    // The next entry would be the last one plus the interval, which does not fit in 64 bits, so it
    // is held at the largest value.
    player.health.lossQueue = {kMax};
    EXPECT_TRUE(player.health.LoseLife());
    EXPECT_EQ(player.health.lossQueue.back(), kMax);
    EXPECT_TRUE(player.health.refilling);

    player.health.refillInterval = kInterval;
    // The present minus such a time would overflow too. Both entries are long due, and the count
    // goes from 1 to the maximum of 3.
    player.health.lossQueue = {kMin, kMin};
    player.health.Update();
    EXPECT_EQ(player.health.count, 3);
}

}  // namespace
