/*
 * Checks that level results and pack locks stored in a profile's property maps read back
 * unchanged, both straight from memory and after a trip through the saved file. The read helpers
 * take the profile, a level or pack key and, for levels, a fallback open flag that counts only
 * when the entry holds none. Tests therefore often pass the opposite fallback to the stored flag,
 * so that a match can only come from the entry.
 */
#include <gtest/gtest.h>

#include "game/shell/ProfileProgress.h"
#include "game/shell/ZCPlayerManager.h"
#include "game/shell/gcPlayer.h"
#include "tests/game/shell/ShellFixtures.h"

namespace {

using namespace shell_testing;

TEST(ProfileProgress, AbsentEntriesAndKeysReadAsTheDefaults) {
    gcPlayer player;
    EXPECT_EQ(ReadLevelProgress(player, "pack_01.lvl01", false), (LevelProgress{false, 0, 0, 9999.0f}));
    EXPECT_EQ(ReadLevelProgress(player, "tutorial.lvl01", true), (LevelProgress{true, 0, 0, 9999.0f}));
    EXPECT_EQ(ReadPackLock(player, "pack_01"), std::nullopt);

    // With only "stars" present, each missing key falls back on its own: the open flag comes from
    // the argument, stars read 2 and the time stays 9999. A pack entry without a lock value reads
    // as nullopt, just like no entry.
    ZAR::ZCPropertyMap partial;
    partial.SetString("stars", "2");
    player.SetLevelProgress("pack_01.lvl03", partial);
    player.SetPackProgress("pack_02", partial);
    EXPECT_EQ(ReadLevelProgress(player, "pack_01.lvl03", true), (LevelProgress{true, 2, 0, 9999.0f}));
    EXPECT_EQ(ReadPackLock(player, "pack_02"), std::nullopt);
}

// Each profile keeps its own best times, and they come back from the file with the rest.
TEST(ProfileProgress, BestTimesComeBackPerProfile) {
    testkit::TempDir settings("progress");
    ZCPlayerManager manager;
    for (const auto& [name, time] : {std::pair{L"A", 31.5f}, std::pair{L"B", 77.0f}}) {
        auto player = std::make_unique<gcPlayer>();
        player->name = name;
        WriteLevelProgress(*player, "pack_01.lvl01", {true, 3, 0, time});
        // The name is a plain wide character pointer here, so one side becomes a std::wstring to
        // compare text and not addresses.
        WritePackLock(*player, "pack_02", name == std::wstring(L"A"));
        manager.AddPlayer(std::move(player));
    }
    ASSERT_TRUE(manager.SavePlayers(settings.path().string()));

    ZCPlayerManager loaded;
    ASSERT_TRUE(loaded.LoadPlayers(settings.path().string()));
    const ZCPlayer& a = *loaded.FindPlayer(L"A");
    const ZCPlayer& b = *loaded.FindPlayer(L"B");
    EXPECT_EQ(ReadLevelProgress(a, "pack_01.lvl01", false), (LevelProgress{true, 3, 0, 31.5f}));
    EXPECT_EQ(ReadLevelProgress(b, "pack_01.lvl01", false).time, 77.0f);
    EXPECT_EQ(ReadLevelProgress(b, "pack_01.lvl02", false).time, LevelProgress::kNoTime);
    EXPECT_EQ(ReadPackLock(a, "pack_02"), true);
    // A stored false must come back as false, distinct from the nullopt of a pack never stored.
    EXPECT_EQ(ReadPackLock(b, "pack_02"), false);
}

TEST(ProfileProgress, WritingReplacesTheWholeEntry) {
    gcPlayer player;
    ZAR::ZCPropertyMap extra;
    extra.SetString("play_count", "4");
    player.SetLevelProgress("p.l", extra);
    WriteLevelProgress(player, "p.l", {false, 1, 2, 3.0f});
    EXPECT_FALSE(player.FindLevelProgress("p.l")->Has("play_count"));
    EXPECT_EQ(ReadLevelProgress(player, "p.l", true), (LevelProgress{false, 1, 2, 3.0f}));
}

}  // namespace
