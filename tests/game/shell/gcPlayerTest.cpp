/*
 * Tests what a player's profile keeps and how it survives being stored. Statistics are changed
 * through the player, and a callback logs each change in order, so the tests check what was
 * reported as well as what is stored. Other tests check that a copied or assigned player has lives
 * tied to itself and not to its source. The binary tests write one sample profile to a
 * ProfileStream and read it into a fresh player, first whole, then cut short or with a false
 * length in it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "game/shell/ProfileStream.h"
#include "game/shell/gcPlayer.h"

namespace {

using Changes = std::vector<std::pair<std::string, int32_t>>;

// The callback's integer argument carries the address of the log. The value is read at once, so a
// later change to the same property does not alter an entry already made.
void Record(intptr_t user, const std::string& key, ZAR::ZCProperty* value) {
    reinterpret_cast<Changes*>(user)->emplace_back(key, value->AsInt());
}

class StatisticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        player.statistics.userValue = reinterpret_cast<intptr_t>(&changes);
        player.statistics.changeCallback = Record;
    }
    int32_t Stat(const std::string& key) const { return player.statistics.GetInt(key); }

    gcPlayer player;
    Changes changes;
};

TEST_F(StatisticsTest, CompanionsKeepTheHighestValue) {
    player.AddStat("money", 5);
    player.AddStat("money", 5);
    player.SubStat("money", 7);
    EXPECT_EQ(Stat("money"), 3);
    EXPECT_EQ(Stat("money_max"), 10);
    // Money goes 5, 10, 3. The companion follows it up to 10 and stays there, so each addition
    // logs two changes, the value first, and the subtraction logs one.
    EXPECT_EQ(changes, (Changes{{"money", 5}, {"money_max", 5}, {"money", 10}, {"money_max", 10},
                                {"money", 3}}));
}

TEST_F(StatisticsTest, ResetKeepsTheCompanionRaisedToNought) {
    player.AddStat("without_error_in_row", 4);
    player.ResetStat("without_error_in_row");
    EXPECT_EQ(Stat("without_error_in_row"), 0);
    EXPECT_EQ(Stat("without_error_in_row_max"), 4);

    // Set directly to get a companion below nought. The reset writes 0 to the value, and as 0 is
    // higher than -3, the companion rises to it.
    player.statistics.SetInt("fail_level_in_row_max", -3);
    changes.clear();
    player.ResetStat("fail_level_in_row");
    EXPECT_EQ(Stat("fail_level_in_row_max"), 0);
    EXPECT_EQ(changes, (Changes{{"fail_level_in_row", 0}, {"fail_level_in_row_max", 0}}));
}

TEST_F(StatisticsTest, AKeyWithoutCompanionChangesOnlyItself) {
    player.AddStat("hint_use", 1);
    EXPECT_EQ(changes, (Changes{{"hint_use", 1}}));
    EXPECT_FALSE(player.statistics.Has("hint_use_max"));
}

TEST_F(StatisticsTest, ValuesStayWithin32Bits) {
    player.statistics.SetInt("money", INT32_MAX - 1);
    // The true sum is 9 above the highest 32-bit value. It has to stop at the limit, as does the
    // subtraction below at the lowest.
    player.AddStat("money", 10);
    EXPECT_EQ(Stat("money"), INT32_MAX);
    player.statistics.SetInt("money", INT32_MIN + 1);
    player.SubStat("money", 10);
    EXPECT_EQ(Stat("money"), INT32_MIN);
}

TEST(Player, ACopysLivesBelongToTheCopy) {
    gcPlayer original;
    original.SetItemCount("life", 5);
    original.health.count = 2;
    original.health.lossQueue = {100};
    gcPlayer copy(original);
    copy.SetItemCount("life", 8);
    // The maximum comes from the owner's "life" items. A copy whose lives still pointed at the
    // original would answer 5 here.
    EXPECT_EQ(copy.health.Maximum(), 8);
    EXPECT_EQ(original.health.Maximum(), 5);
    EXPECT_EQ(copy.health.lossQueue, original.health.lossQueue);

    gcPlayer assigned;
    assigned = copy;
    EXPECT_EQ(assigned.health.owner, &assigned);
}

gcPlayer SampleProfile() {
    gcPlayer player;
    player.name = L"\u0410\u043d\u044f";
    player.soundVolume = 12.5f;
    player.passedTutorial = true;
    player.gameCursor = false;
    player.SetItemCount("error", 4);
    player.SetItemCount("life", 6);
    player.health.refilling = true;
    player.health.count = 4;
    player.health.countdown = 99.75;
    player.health.refillInterval = 1800;
    // A negative entry and one too large for 32 bits, so a queue stored with narrower or unsigned
    // entries would not compare equal.
    player.health.lossQueue = {-1, 5000000000};
    return player;
}

void ExpectSameBinaryFields(const gcPlayer& a, const gcPlayer& b) {
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.soundVolume, b.soundVolume);
    EXPECT_EQ(a.musicVolume, b.musicVolume);
    EXPECT_EQ(a.passedTutorial, b.passedTutorial);
    EXPECT_EQ(a.gameCursor, b.gameCursor);
    EXPECT_EQ(a.Items(), b.Items());
    EXPECT_EQ(a.health.refilling, b.health.refilling);
    EXPECT_EQ(a.health.count, b.health.count);
    EXPECT_EQ(a.health.countdown, b.health.countdown);
    EXPECT_EQ(a.health.refillInterval, b.health.refillInterval);
    EXPECT_EQ(a.health.lossQueue, b.health.lossQueue);
}

TEST(PlayerBinary, RoundTripsEveryField) {
    const gcPlayer written = SampleProfile();
    ProfileStream out;
    written.WriteBinary(out);
    // 4 + 6 name bytes, 2 volumes, 2 flags, the item count, "error" and "life" with their
    // lengths and counts, the reserved byte, then 1 + 4 + 8 + 8 + 4 + 2 x 8 of lives.
    EXPECT_EQ(out.bytes().size(), 10u + 8 + 2 + 4 + 13 + 12 + 1 + 41);
    ProfileStream in(out.bytes());
    gcPlayer read;
    EXPECT_TRUE(read.ReadBinary(in));
    ExpectSameBinaryFields(read, written);
}

// Every cut of the bytes, and lengths that claim more than the stream holds, fail cleanly.
TEST(PlayerBinary, ShortOrLyingStreamsFailWithoutReadingPastTheEnd) {
    ProfileStream out;
    SampleProfile().WriteBinary(out);
    const std::string bytes = out.bytes();
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        ProfileStream in(bytes.substr(0, cut));
        gcPlayer read;
        EXPECT_FALSE(read.ReadBinary(in)) << cut;
    }
    // The offsets follow the layout of the sample: 10 name bytes, 8 of volumes and 2 of flags put
    // the item count at 20 and the first item's name length at 24. The queue length stands just
    // before the last two 8-byte entries. Each string is given its size of 4, because a literal
    // that starts with a zero byte would otherwise end up empty.
    const struct {
        const char* what;
        size_t at;
        std::string count;
    } lies[] = {
        {"name length", 0, std::string("\xff\xff\xff\x7f", 4)},
        {"item count", 4 + 6 + 10, std::string("\xff\xff\xff\x7f", 4)},
        {"negative item count", 4 + 6 + 10, std::string("\xff\xff\xff\xff", 4)},
        {"item name length", 4 + 6 + 14, std::string("\x00\x00\x00\x10", 4)},
        {"queue length", bytes.size() - 16 - 4, std::string("\x00\x00\x00\x20", 4)},
    };
    for (const auto& lie : lies) {
        std::string edited = bytes;
        edited.replace(lie.at, 4, lie.count);
        ProfileStream in(edited);
        gcPlayer read;
        EXPECT_FALSE(read.ReadBinary(in)) << lie.what;
    }
}

}  // namespace
