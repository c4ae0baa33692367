/*
 * Checks what a finished or started level writes to the player's records, using fake services that
 * keep statistics, level properties and a log of calls. The fixture seeds the statistics, a test
 * calls one of the record functions, and the log and the stored values are then compared. Several
 * tests make more than one call on the same services, so later expectations build on what earlier
 * calls stored.
 */
#include <gtest/gtest.h>

#include "game/gameplay/LevelRecords.h"
#include "tests/game/gameplay/FakeLevelServices.h"

namespace gameplay_testing {
namespace {

using Calls = std::vector<std::string>;

class LevelRecordsTest : public ::testing::Test {
protected:
    LevelRecordsTest() {
        services.windows = {"GP_Finish", "Tutorial_Finish"};
        // The seeds are non-zero so that a reset can be told from an untouched value, and the
        // large minimum time lets the first win lower it.
        services.stats = {{"money", 100.0f},
                          {"level_time_min", 9999.0f},
                          {"without_hint_in_row", 2.0f},
                          {"without_error_in_row", 4.0f},
                          {"fail_level_in_row", 3.0f}};
    }
    gcLevelResult Result(float time, int32_t errors, int32_t hintsUsed, int32_t coins) {
        gcLevelResult result;
        result.time = time;
        result.errors = errors;
        result.hintsUsed = hintsUsed;
        result.coins = coins;
        return result;
    }

    FakeLevelServices services;
};

TEST_F(LevelRecordsTest, AWinKeepsTheBestAndSaves) {
    const gcLevelResult first = Result(80.0f, 1, 0, 30);
    EXPECT_TRUE(gameplay::RecordWin(services, first));
    // The order is part of the check: the save comes last, after the unlock and the finish window.
    EXPECT_EQ(services.Take(), (Calls{"unlock", "finish GP_Finish", "save"}));
    // Compares addresses, so the finish window must get the caller's own result; that is why this
    // one is a named variable.
    EXPECT_EQ(services.finishResult, &first);
    // One error gives 2 stars. From the seeds, money goes 100 + 30 = 130, the hint streak 2 + 1 =
    // 3, and the error drops its streak from 4 to 0.
    EXPECT_EQ(services.level.GetInt("stars"), 2);
    EXPECT_EQ(services.level.GetFloat("time"), 80.0f);
    EXPECT_EQ(services.stats["money"], 130.0f);
    EXPECT_EQ(services.stats["without_hint_in_row"], 3.0f);
    EXPECT_EQ(services.stats["without_error_in_row"], 0.0f);
    EXPECT_EQ(services.stats["fail_level_in_row"], 0.0f);
    EXPECT_EQ(services.stats["level_time_min"], 80.0f);

    // A faster replay with more errors: the time improves, the stars stay.
    gameplay::RecordWin(services, Result(50.0f, 5, 1, 10));
    // Five errors are worth one star, so the 2 from the first win are kept.
    EXPECT_EQ(services.level.GetInt("stars"), 2);
    EXPECT_EQ(services.level.GetFloat("time"), 50.0f);
    // A slower clean replay: the stars improve, the time stays.
    gameplay::RecordWin(services, Result(90.0f, 0, 0, 10));
    EXPECT_EQ(services.level.GetInt("stars"), 3);
    EXPECT_EQ(services.level.GetFloat("time"), 50.0f);
    EXPECT_EQ(services.stats["level_time_min"], 50.0f);
}

TEST_F(LevelRecordsTest, ATutorialWinPaysMoneyOnly) {
    services.tutorialLevel = true;
    EXPECT_TRUE(gameplay::RecordWin(services, Result(20.0f, 0, 2, 12)));
    EXPECT_EQ(services.Take(), (Calls{"unlock", "finish Tutorial_Finish", "save"}));
    // Money goes from 100 to 112, while the streaks and the best time keep their seeds although
    // two hints were used.
    EXPECT_EQ(services.stats["money"], 112.0f);
    EXPECT_EQ(services.stats["without_hint_in_row"], 2.0f);
    EXPECT_EQ(services.stats["fail_level_in_row"], 3.0f);
    EXPECT_EQ(services.stats["level_time_min"], 9999.0f);
}

TEST_F(LevelRecordsTest, AWinWithoutItsFinishWindowStillSaves) {
    services.windows.clear();
    services.level.Clear();  // a level that has no best time yet
    // The false result reports that no finish window opened. The unlock, the records and the save
    // must still happen, or the win would be lost.
    EXPECT_FALSE(gameplay::RecordWin(services, Result(70.0f, 0, 0, 5)));
    EXPECT_EQ(services.Take(), (Calls{"unlock", "save"}));
    EXPECT_EQ(services.level.GetFloat("time"), 70.0f);
    EXPECT_EQ(services.level.GetInt("stars"), 3);
}

TEST_F(LevelRecordsTest, ALossCountsAFailureAndALife) {
    gameplay::RecordLoss(services);
    EXPECT_EQ(services.Take(), (Calls{"sound levelloose", "life lost"}));
    EXPECT_EQ(services.lives, 4);
    // The failure streak goes from 3 to 4, while both clean streaks fall to 0.
    EXPECT_EQ(services.stats["fail_level_in_row"], 4.0f);
    EXPECT_EQ(services.stats["without_hint_in_row"], 0.0f);
    EXPECT_EQ(services.stats["without_error_in_row"], 0.0f);
}

TEST_F(LevelRecordsTest, AStartTakesTheItemsAndCountsThePlay) {
    services.items = {{"error", 3}, {"hint_start", 2}};
    const gameplay::LevelStart start = gameplay::StartLevel(services, 1);
    EXPECT_EQ(start.allowedErrors, 3);
    // The 2 "hint_start" items add to the 1 passed in. The "error" items alone set the allowed
    // errors.
    EXPECT_EQ(start.hints, 3);
    EXPECT_EQ(services.level.GetUnsigned("play_count"), 1u);
    gameplay::StartLevel(services, 0);
    EXPECT_EQ(services.level.GetUnsigned("play_count"), 2u);
    services.tutorialLevel = true;
    // Here the "hint_start" items do not count: the start gives 1 hint, not 2.
    EXPECT_EQ(gameplay::StartLevel(services, 0).hints, 1);
    services.hasLevel = false;
    // Without a level there is no record to count the play in, yet the start still gets its
    // allowed errors from the items.
    EXPECT_EQ(gameplay::StartLevel(services, 0).allowedErrors, 3);
}

}  // namespace
}  // namespace gameplay_testing
