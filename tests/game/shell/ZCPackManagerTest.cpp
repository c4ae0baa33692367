/*
 * Loads packs from folders on disk into a pack manager and follows them through lookup, level
 * selection, saving and reading progress, unlocking and release. The fixtures write the folders
 * first and then load, since the manager finds packs by listing. Group 0 holds the regular packs
 * and group 1 the tutorials, and many checks turn on that difference. Names and State turn packs
 * into short strings, so one comparison covers order, numbers and flags. LoadProgress also serves
 * to put the packs back to a known state between cases.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/shell/ProfileProgress.h"
#include "game/shell/ZCPackManager.h"
#include "game/shell/gcPlayer.h"
#include "tests/game/shell/ShellFixtures.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/TestRepository.h"

namespace {

using namespace shell_testing;

// The "number" property is the pack's place in its own group, counted from 1, so "pack_a 2" checks
// order and numbering together.
std::vector<std::string> Names(const ZCPackManager::Group& packs) {
    std::vector<std::string> names;
    for (const ZCPack& pack : packs)
        names.push_back(pack.Name() + " " + std::to_string(pack.properties.GetUnsigned("number")));
    return names;
}

// Each pack as "<name> <open><locked> <level open flags>", e.g. "pack_1 O- oo-".
std::string State(const ZCPackManager& manager) {
    std::string state;
    // Tutorial packs are left out, so the expected strings of the unlock tests list regular packs
    // alone.
    for (const ZCPack& pack : manager.GetGroup(ZCPack::kRegularGroup)) {
        state += (state.empty() ? "" : ", ") + pack.Name() + " " + (pack.IsOpen() ? "O" : "-") +
                 (pack.IsLocked() ? "L" : "-") + " ";
        for (const ZCLevel* level : pack.Levels()) state += level->IsOpen() ? "o" : "-";
    }
    return state;
}

// Members are destroyed in reverse order: the manager goes first, while the repository its packs
// are mounted in still exists.
class PackManagerTest : public ::testing::Test {
protected:
    // A failed ASSERT leaves only this function, and the SetUp that called it carries on.
    void Load() { ASSERT_TRUE(manager.LoadPacks(nullptr, kPackSettings)); }

    testkit::TestRepository resources;
    testkit::FatalLoadErrorsThrow fatalErrors;
    ZCPackManager manager;
};

// The Resources folder listed as given; pack folders as they are on disk.
class ListedPacksTest : public PackManagerTest {
protected:
    void SetUp() override {
        for (const char* folder : {"pack_b", "tutorial", "pack_a", "tutorial_2"})
            WritePackFolder(resources, folder);
        // A folder that is neither a pack nor a tutorial by its name; it must end up in no group
        // and cause no message.
        resources.Write("music/theme.ogg", "ogg");
        // Only the top folder is answered by hand. That fixes the order whatever the disk gives,
        // and lets names such as "pack x" appear that have no folder at all. Listings inside a
        // pack still come from the disk.
        manager.SetLister([](const std::string& folder, ZAR::ListMode mode) {
            if (!folder.empty()) return ListResourceFolder(folder, mode);
            return std::vector<std::string>{"pack_b", "tutorial", "pack x",    "pack_a",
                                            "music",  "pack.y",   "tutorial_2"};
        });
        // Capturing starts just before the load, so the text holds what loading wrote and can be
        // compared as a whole.
        testing::internal::CaptureStderr();
        Load();
        said = testing::internal::GetCapturedStderr();
    }
    std::string said;
};

TEST_F(ListedPacksTest, FoldersGoToTheirGroupsInListingOrder) {
    // pack_b stays before pack_a, so nothing is sorted here. "pack x" is listed between the two
    // and takes no number: pack_a is 2, not 3. The tutorials start again from 1.
    EXPECT_EQ(Names(manager.GetGroup(0)), (std::vector<std::string>{"pack_b 1", "pack_a 2"}));
    EXPECT_EQ(Names(manager.GetGroup(1)), (std::vector<std::string>{"tutorial 1", "tutorial_2 2"}));
    // Names that would break level and resource names are skipped, each with a line.
    EXPECT_EQ(said,
              "pack x: not loaded: a pack folder's name may hold no \".\" and no blank\n"
              "pack.y: not loaded: a pack folder's name may hold no \".\" and no blank\n");

    // A second load is refused while packs are loaded. The address is compared as well, because
    // equal names alone would not show that the old pack objects, to which others may hold
    // pointers, were kept.
    const ZCPack* first = &manager.GetGroup(0).front();
    EXPECT_FALSE(manager.LoadPacks(nullptr, kPackSettings));
    EXPECT_EQ(Names(manager.GetGroup(0)), (std::vector<std::string>{"pack_b 1", "pack_a 2"}));
    EXPECT_EQ(&manager.GetGroup(0).front(), first);
}

TEST_F(ListedPacksTest, LookupsAndTheCurrentPack) {
    EXPECT_EQ(manager.FindPack("pack_a", 0), &manager.GetGroup(0)[1]);
    // The pack exists, but in group 0; a lookup does not look into other groups. Group 7 does not
    // exist and has to give null as well, not an access out of range.
    EXPECT_EQ(manager.FindPack("pack_a", 1), nullptr);
    EXPECT_EQ(manager.FindPack("pack_a", 7), nullptr);
    EXPECT_EQ(manager.GetPack("pack_a", 7), nullptr);
    EXPECT_EQ(manager.GetPack("tutorial", 1), &manager.GetGroup(1)[0]);
    // Nothing is selected yet. The lookups that return references answer with the shared empty
    // pack and level instead of null.
    EXPECT_FALSE(manager.HasNextPack());
    EXPECT_TRUE(manager.GetNextPack().IsEmpty());
    EXPECT_TRUE(manager.GetCurrentLevel().IsEmpty());

    struct Case {
        const char* level;
        const char* pack;     // the current pack after
        const char* current;  // its current level's name
        bool hasNext;
        const char* next;
    };
    // The rows share one manager and their order matters. pack_a is the last of its group, so it
    // has no next pack although tutorials exist. pack_b has no lvl09, so the pack becomes current
    // with an empty level. The last row names an unknown pack, and pack_b from the row before
    // stays current.
    for (const Case c : {Case{"pack_a.lvl03", "pack_a", "pack_a.lvl03", false, "empty"},
                         Case{"pack_b.lvl01", "pack_b", "pack_b.lvl01", true, "pack_a"},
                         Case{"tutorial.lvl02", "tutorial", "tutorial.lvl02", true, "tutorial_2"},
                         Case{"pack_b.lvl09", "pack_b", "empty", true, "pack_a"},
                         Case{"nowhere.lvl01", "pack_b", "empty", true, "pack_a"}}) {
        SCOPED_TRACE(c.level);
        manager.SelectLevel(c.level);
        ASSERT_NE(manager.GetCurrentPack(), nullptr);
        EXPECT_EQ(manager.GetCurrentPack()->Name(), c.pack);
        EXPECT_EQ(manager.GetCurrentLevel().Name(), c.current);
        EXPECT_EQ(manager.HasNextPack(), c.hasNext);
        EXPECT_EQ(manager.GetNextPack().Name(), c.next);
    }
}

TEST_F(ListedPacksTest, TotalsCountTheRegularPacksOnly) {
    manager.GetGroup(0)[0].Levels()[0]->properties.SetUnsigned("stars", 3);
    manager.GetGroup(0)[1].Levels()[2]->properties.SetUnsigned("stars", 2);
    manager.GetGroup(1)[0].Levels()[0]->properties.SetUnsigned("stars", 3);
    // The regular packs hold 3 + 2 = 5 stars and one level with three. With the tutorial's level
    // counted in, the results would be 8 and 2.
    EXPECT_EQ(manager.TotalStars(), 5);
    EXPECT_EQ(manager.CountThreeStarLevels(), 1);
}

TEST_F(ListedPacksTest, ANewProfileOpensTheTutorialsOnly) {
    // The pack and a level are changed first, so the loop shows that loading progress resets old
    // state and does not merely leave fresh packs alone.
    manager.GetGroup(0)[0].SetOpen(true);
    manager.GetGroup(0)[0].Levels()[1]->ApplyProgress({true, 3, 4, 20.0f});
    const gcPlayer newPlayer;
    // No profile and a profile with nothing saved have to lead to the same state. The casts give
    // both list entries one pointer type.
    for (const ZCPlayer* profile :
         {static_cast<const ZCPlayer*>(nullptr), static_cast<const ZCPlayer*>(&newPlayer)}) {
        manager.LoadProgress(profile);
        for (int32_t group : {0, 1}) {
            for (const ZCPack& pack : manager.GetGroup(group)) {
                EXPECT_EQ(pack.IsOpen(), group == 1) << pack.Name();
                for (const ZCLevel* level : pack.Levels())
                    EXPECT_EQ(level->Progress(), (LevelProgress{group == 1, 0, 0, 9999.0f}))
                        << level->Name();
            }
        }
    }
}

TEST_F(ListedPacksTest, ProgressGoesToTheProfileAndComesBack) {
    gcPlayer saved;
    WriteLevelProgress(saved, "pack_a.lvl02", {true, 2, 7, 41.5f});
    // A saved entry wins over the default: tutorial levels are open for a new profile, but this
    // one was saved as closed and has to stay closed.
    WriteLevelProgress(saved, "tutorial.lvl01", {false, 1, 0, 9999.0f});
    WritePackLock(saved, "pack_b", true);
    manager.LoadProgress(&saved);
    ZCPack& packA = manager.GetGroup(0)[1];
    // No pack entry was written for pack_a. It opens because its lvl02 was saved as open.
    EXPECT_TRUE(packA.IsOpen()) << "one of its levels is open";
    EXPECT_EQ(packA.Levels()[1]->Progress(), (LevelProgress{true, 2, 7, 41.5f}));
    EXPECT_TRUE(manager.GetGroup(0)[0].IsLocked());
    EXPECT_FALSE(manager.GetGroup(1)[0].Levels()[0]->IsOpen());
    // Loading progress brings back the pack's loaded properties, and the place given to it by the
    // manager must not be lost in that.
    EXPECT_EQ(packA.properties.GetUnsigned("number"), 2u) << "its place survives the refresh";

    // A win in this run, saved into a second profile and read back from it.
    packA.SetLocked(true);
    packA.Levels()[2]->ApplyProgress({true, 3, 1, 12.0f});
    gcPlayer copy;
    manager.SaveProgress(&copy);
    // Saving without a profile has to be accepted quietly.
    manager.SaveProgress(nullptr);
    EXPECT_EQ(ReadLevelProgress(copy, "pack_a.lvl03", false), (LevelProgress{true, 3, 1, 12.0f}));
    EXPECT_EQ(ReadPackLock(copy, "pack_a"), true);
    EXPECT_EQ(ReadPackLock(copy, "tutorial"), false);
    // The first profile has no entry for lvl03, so loading it wipes the win from memory. Only then
    // does the load from the copy prove that the result came out of the profile.
    manager.LoadProgress(&saved);
    EXPECT_EQ(packA.Levels()[2]->Progress(), (LevelProgress{}));
    manager.LoadProgress(&copy);
    for (int32_t group : {0, 1})
        for (const ZCPack& pack : manager.GetGroup(group)) {
            // Goes through both groups, so a level or lock that was not saved, or was saved under
            // another name, shows up here.
            EXPECT_EQ(ReadPackLock(copy, pack.Name()), pack.IsLocked()) << pack.Name();
            for (const ZCLevel* level : pack.Levels())
                EXPECT_EQ(ReadLevelProgress(copy, level->Name(), false), level->Progress())
                    << level->Name();
        }
}

TEST_F(ListedPacksTest, ReleaseUnmountsAndDestroysThePacks) {
    // A current pack is set first, because release also has to drop that pointer; it would
    // otherwise lead to a destroyed pack.
    manager.SelectLevel("pack_a.lvl01");
    EXPECT_NE(resources.Repository().FindRepository("pack_a/main"), nullptr);
    EXPECT_TRUE(manager.Release());
    EXPECT_FALSE(manager.IsLoaded());
    EXPECT_EQ(manager.GetCurrentPack(), nullptr);
    EXPECT_TRUE(manager.GetGroup(0).empty());
    for (const char* mount : {"pack_a", "pack_a/main", "pack_b/main", "tutorial/main"})
        EXPECT_EQ(resources.Repository().FindRepository(mount), nullptr) << mount;
    // With nothing loaded there is nothing to release, and the second call says so.
    EXPECT_FALSE(manager.Release());
}

// Three packs of three levels: pack_1 open from the start, pack_2 at 3 stars, pack_3 at 6,
// both locked.
class UnlockTest : public PackManagerTest {
protected:
    void SetUp() override {
        WritePackFolder(resources, "pack_1");
        WritePackFolder(resources, "pack_2", {.settingsParams = R"(<p key="is_lock" value="true"/>
            <p key="condition_to_pass" value="3"/>)"});
        WritePackFolder(resources, "pack_3", {.settingsParams = R"(<p key="is_lock" value="true"/>
            <p key="condition_to_pass" value="6"/>)"});
        Load();
        manager.LoadProgress(nullptr);
    }
    // The levels of the pack up to the won one are open, the won one with three stars.
    void Win(const std::string& packName, int number) {
        // The pack must be in group 0, since the result is used unchecked, and the number must run
        // from 1 to the pack's level count. The levels before the won one get no stars, so each
        // win brings the total to exactly 3.
        ZCPack* pack = manager.FindPack(packName, 0);
        pack->SetOpen(true);
        pack->SetLocked(false);
        for (int i = 0; i < number; ++i) pack->Levels()[i]->SetOpen(true);
        // Selecting has to come before the stars are set. With no current level, GetCurrentLevel
        // would give the shared empty level and the stars would be lost.
        manager.SelectLevel(packName + ".lvl0" + std::to_string(number));
        manager.GetCurrentLevel().properties.SetUnsigned("stars", 3);
    }
};

TEST_F(UnlockTest, WhatAWinOpens) {
    struct Case {
        const char* pack;
        int level;
        bool byStars;
        bool free;
        const char* after;
    };
    // By level, a win opens the next level of the pack, and a win in the last level opens the next
    // pack with its first level. By stars, the total of 3 meets pack_2's condition of 3 but not
    // pack_3's 6. A newly opened pack loses its lock unless "free" is set, which shows as "OL" in
    // place of "O-".
    const char* middleByLevel = "pack_1 O- ooo, pack_2 -L ---, pack_3 -L ---";
    const char* lastByLevel = "pack_1 O- ooo, pack_2 O- o--, pack_3 -L ---";
    const char* lastByLevelFree = "pack_1 O- ooo, pack_2 OL o--, pack_3 -L ---";
    const char* middleByStars = "pack_1 O- ooo, pack_2 O- o--, pack_3 -L ---";
    const char* middleByStarsFree = "pack_1 O- ooo, pack_2 OL o--, pack_3 -L ---";
    // The last pack has no follower, so by level nothing more opens. By stars, the total of 3 also
    // opens pack_1, which sets no condition, and pack_2.
    const char* lastPack = "pack_1 -- ---, pack_2 -L ---, pack_3 O- ooo";
    const char* lastPackByStars = "pack_1 O- o--, pack_2 O- o--, pack_3 O- ooo";
    const char* lastPackByStarsFree = "pack_1 O- o--, pack_2 OL o--, pack_3 O- ooo";
    for (const Case c : {
             Case{"pack_1", 2, false, false, middleByLevel},
             Case{"pack_1", 2, false, true, middleByLevel},
             Case{"pack_1", 2, true, false, middleByStars},
             Case{"pack_1", 2, true, true, middleByStarsFree},
             Case{"pack_1", 3, false, false, lastByLevel},
             Case{"pack_1", 3, false, true, lastByLevelFree},
             Case{"pack_1", 3, true, false, middleByStars},
             Case{"pack_1", 3, true, true, middleByStarsFree},
             Case{"pack_3", 3, false, false, lastPack},
             Case{"pack_3", 3, false, true, lastPack},
             Case{"pack_3", 3, true, false, lastPackByStars},
             Case{"pack_3", 3, true, true, lastPackByStarsFree},
         }) {
        SCOPED_TRACE(std::string(c.pack) + " level " + std::to_string(c.level) +
                     (c.byStars ? " by stars" : "") + (c.free ? " free" : ""));
        // One manager serves all rows, so each starts from the state of a new profile; otherwise
        // the packs opened by the row before would still be open.
        manager.LoadProgress(nullptr);
        Win(c.pack, c.level);
        manager.ApplyUnlockRules({c.byStars, c.free});
        EXPECT_EQ(State(manager), c.after);
    }
}

TEST_F(UnlockTest, TheEditionKeysAndNoCurrentLevel) {
    ZAR::ZCPropertyMap edition;
    EXPECT_FALSE(PackUnlocking::FromEdition(edition).byStars);
    edition.SetBool("pack_logic_stars", true);
    // A string "1" has to count as true, just as a stored bool does.
    edition.SetString("free", "1");
    EXPECT_TRUE(PackUnlocking::FromEdition(edition).byStars);
    EXPECT_TRUE(PackUnlocking::FromEdition(edition).free);

    // Without a current level the rules do nothing, first with none selected and then with a name
    // that pack_1 does not have. The check has weight because pack_1 sets no condition, so a total
    // of 0 stars would be enough to open it if the rules ran.
    const std::string before = State(manager);
    manager.ApplyUnlockRules({true, false});
    manager.SelectLevel("pack_1.lvl07");
    manager.ApplyUnlockRules({true, false});
    EXPECT_EQ(State(manager), before);
}

}  // namespace
