/*
 * Checks a single pack: how its folder becomes levels, which of its properties the files may set,
 * and how it opens, resets, finds levels and unmounts. Load writes a pack folder with the wanted
 * files and builds a new pack from it, so a test states only what differs from the standard
 * folder. Level files are paired with the items of the layout, and the level objects are
 * themselves the items of the grid. Failed lookups end at shared empty objects, and broken files
 * end in a fatal load error, which the fixture turns into an exception.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/gui/ZC_GUI_OBJECT.h"
#include "engine/gui/ZC_GUI_WLABEL.h"
#include "engine/resources/ZC_STRING_TABLE.h"
#include "game/shell/ZCPack.h"
#include "tests/game/shell/ShellFixtures.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/TestRepository.h"

namespace {

using namespace shell_testing;

std::string LabelText(const ZAR::ZCPagesItem& item, int32_t id) {
    const auto* label =
        dynamic_cast<const ZAR::ZC_GUI_WLABEL*>(item.Root() ? item.Root()->FindById(id) : nullptr);
    return label ? std::string(label->Text().begin(), label->Text().end()) : "<none>";
}

// A pack folder in a temporary Resources folder with its repository, and a string table that
// knows the settings file's title and the first level cell's text.
class PackTest : public ::testing::Test {
protected:
    PackTest() {
        pugi::xml_document document;
        document.load_string(OneRowStrings("title", "Little things").c_str());
        strings.LoadFromDocument(document);
    }
    // The reference is good until the next Load, which destroys the pack before it. A failed load
    // is recorded, yet the pack is still returned.
    ZCPack& Load(const PackFolderFiles& files = {}, int32_t group = ZCPack::kRegularGroup,
                 const std::string& folder = "pack_01") {
        WritePackFolder(resources, folder, files);
        pack = std::make_unique<ZCPack>();
        EXPECT_TRUE(pack->LoadFolder(folder, &strings, group, kPackSettings));
        return *pack;
    }
    // Levels past the end of the list keep their stars; more counts than levels makes at() throw.
    static void SetStars(ZCPack& pack, std::initializer_list<uint32_t> stars) {
        size_t i = 0;
        for (uint32_t count : stars) pack.Levels().at(i++)->properties.SetUnsigned("stars", count);
    }

    // The pack is declared last and so destroyed first, while the repository and the string table
    // it was given are still there.
    testkit::TestRepository resources;
    testkit::FatalLoadErrorsThrow fatalErrors;
    ZAR::ZC_STRING_TABLE strings;
    std::unique_ptr<ZCPack> pack;
};

// Files in listing order (letters without case) pair with the layout's items in order.
TEST_F(PackTest, LevelFilesPairWithLayoutItemsInListingOrder) {
    for (const int32_t group : {ZCPack::kRegularGroup, ZCPack::kTutorialGroup}) {
        SCOPED_TRACE(group);
        const ZCPack& loaded = Load({.levels = {"c.xml", "B.xml", "a.b.xml"}}, group);
        ASSERT_EQ(loaded.LevelCount(), 3);
        ASSERT_EQ(loaded.LevelGrid().Items().size(), 3u);
        // The level's name stops at the first dot of the file name, so "a.b.xml" gives
        // "pack_01.a", while the path keeps the whole file name. "B" stands between "a" and "c";
        // plain byte order would put it first.
        const std::vector<std::string> names = {"pack_01.a", "pack_01.B", "pack_01.c"};
        const std::vector<std::string> paths = {"pack_01 a.b.xml", "pack_01 B.xml",
                                                "pack_01 c.xml"};
        for (size_t i = 0; i < 3; ++i) {
            const ZCLevel& level = *loaded.Levels()[i];
            // The grid must hold the very same object, not a copy, so that a change to a level is
            // also a change to what the grid shows.
            EXPECT_EQ(loaded.LevelGrid().Items()[i], &level);
            EXPECT_EQ(level.Name(), names[i]);
            EXPECT_EQ(level.properties.GetString("path"), paths[i]);
            // The number counts from 1 and the item index from 0.
            EXPECT_EQ(level.Number(), static_cast<int32_t>(i + 1));
            EXPECT_EQ(level.properties.GetInt("item"), static_cast<int32_t>(i));
            EXPECT_EQ(level.IsOpen(), group == ZCPack::kTutorialGroup);
        }
        // The pack's own cell is localised, the level cells are not.
        EXPECT_EQ(LabelText(loaded, 11), "Little things");
        EXPECT_EQ(LabelText(*loaded.Levels()[0], 4), "cell 0");
    }
}

TEST_F(PackTest, TheLayoutCannotChangeTheLevelsOwnKeys) {
    // The layout tries to set each key that belongs to the level itself. Those values must give
    // way to the level's own, while a key the level does not know, here "colour", passes through.
    const ZCPack& loaded = Load({.levels = {"lvl01.xml"},
                                 .itemParams = R"(<p key="name" value="x"/><p key="path" value="y"/>
            <p key="is_open" value="true"/><p key="score" value="5"/><p key="stars" value="3"/>
            <p key="number" value="9"/><p key="time" value="1"/><p key="play_count" value="4"/>
            <p key="colour" value="7"/>)"});
    const ZAR::ZCPropertyMap& level = loaded.Levels().at(0)->properties;
    EXPECT_EQ(level.GetString("name"), "pack_01.lvl01");
    EXPECT_EQ(level.GetString("path"), "pack_01 lvl01.xml");
    EXPECT_FALSE(level.GetBool("is_open"));
    EXPECT_EQ(level.GetUnsigned("score"), 0u);
    EXPECT_EQ(level.GetUnsigned("stars"), 0u);
    EXPECT_EQ(level.GetInt("number"), 1);
    EXPECT_EQ(level.GetFloat("time"), 9999.0f);
    EXPECT_EQ(level.GetUnsigned("play_count"), 0u);
    EXPECT_EQ(level.GetInt("colour"), 7);
}

TEST_F(PackTest, TheNameIsTheFolderWhateverTheSettingsSay) {
    const ZCPack& loaded =
        Load({.settingsParams = R"(<p key="name" value="other"/><p key="price" value="150"/>
            <p key="is_lock" value="true"/><p key="background" value="bg.png"/>)"});
    // The settings file says "other", but levels are looked up by names that begin with the
    // folder, so a different pack name would break those lookups.
    EXPECT_EQ(loaded.Name(), "pack_01");
    EXPECT_EQ(loaded.properties.GetUnsigned("price"), 150u);
    EXPECT_TRUE(loaded.IsLocked());
    EXPECT_FALSE(loaded.IsOpen());
    EXPECT_EQ(loaded.properties.GetString("background"), "bg.png");
    EXPECT_EQ(loaded.Levels().at(0)->Name(), "pack_01.lvl01");
}

// Layout items without a file are dropped; files without an item are no levels.
TEST_F(PackTest, CountsThatDifferKeepTheFirstPairs) {
    struct Case {
        std::vector<std::string> files;
        int items;
        int levels;
    };
    for (const Case& c : {Case{{"a.xml", "b.xml", "c.xml"}, 2, 2}, Case{{"a.xml", "b.xml"}, 3, 2},
                          Case{{}, 2, 0}}) {
        SCOPED_TRACE(c.items);
        testing::internal::CaptureStderr();
        // The folder name is built from both counts, giving pack_23, pack_32 and pack_20. Each row
        // thus has a folder of its own and finds no level files of an earlier row.
        const ZCPack& loaded =
            Load({.levels = c.files, .items = c.items}, ZCPack::kRegularGroup,
                 "pack_" + std::to_string(c.items) + std::to_string(c.files.size()));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(loaded.LevelCount(), c.levels);
        EXPECT_EQ(loaded.LevelGrid().Items().size(), static_cast<size_t>(c.levels));
        // For the first row the line has to contain "pack_23: 2 layout items for 3 level files".
        EXPECT_NE(said.find(loaded.Name() + ": " + std::to_string(c.items) + " layout items for " +
                            std::to_string(c.files.size()) + " level files"),
                  std::string::npos)
            << said;
        // An item that got no file would still carry the name "empty", so this shows that the
        // surplus items are gone.
        for (const ZCLevel* level : loaded.Levels()) EXPECT_NE(level->Name(), "empty");
    }
}

TEST_F(PackTest, StarsAndCompletion) {
    ZCPack& loaded = Load();
    SetStars(loaded, {0, 2, 3});
    // Completion is the share of levels that have stars at all: two of three. Weighing the stars
    // would give 5 of 9 instead.
    EXPECT_FLOAT_EQ(loaded.GetCompletion(), 2.0f / 3.0f);
    EXPECT_EQ(loaded.SumStars(), 5);
    EXPECT_EQ(loaded.CountThreeStarLevels(), 1);
}

// The shared empty level and pack answer lookups that find nothing and never change.
TEST_F(PackTest, APackWithoutLevelsAndTheEmptyObjectsStayEmpty) {
    ZCPack& loaded = Load({.levels = {}, .items = 0});
    // The share of no levels would be 0 divided by 0, so this case has to give 0 by itself.
    EXPECT_EQ(loaded.GetCompletion(), 0.0f);
    EXPECT_EQ(loaded.SumStars(), 0);
    EXPECT_TRUE(loaded.GetFirstLevel().IsEmpty());
    // A pack without a condition opens at 0 stars, and opening has to work although there is no
    // first level to open with it.
    EXPECT_TRUE(loaded.OpenIfConditionMet(0));
    EXPECT_TRUE(loaded.IsOpen());
    EXPECT_TRUE(loaded.FindLevel("pack_01.lvl01").IsEmpty());
    EXPECT_TRUE(loaded.GetNextLevel().IsEmpty());

    // The object is shared by all failed lookups, so callers may write to a result without
    // checking it. If one such write stuck, the next failed lookup would return it.
    ZCLevel& level = ZCLevel::Empty();
    level.SetOpen(true);
    level.ApplyProgress({true, 3, 1, 2.0f});
    level.LoadTutorial("pack_01/main");
    EXPECT_EQ(level.Writable(), nullptr);
    EXPECT_EQ(level.Progress(), LevelProgress{});
    EXPECT_EQ(level.Name(), "empty");
    EXPECT_TRUE(level.TutorialResources().empty());

    ZCPack& none = ZCPack::Empty();
    none.SetOpen(true);
    none.SetLocked(true);
    none.SetNumber(4);
    // The loaded pack has no levels here, so the empty level is what gets passed; the empty pack
    // must not keep even that.
    none.SetCurrentLevel(loaded.Levels().empty() ? &level : loaded.Levels()[0]);
    // The folder exists on disk, so the refusal comes from the empty pack itself.
    EXPECT_FALSE(none.LoadFolder("pack_01", nullptr, 0, kPackSettings));
    EXPECT_FALSE(none.IsOpen());
    EXPECT_FALSE(none.IsLocked());
    EXPECT_EQ(none.properties.GetUnsigned("number"), 0u);
    EXPECT_EQ(none.CurrentLevel(), nullptr);
    EXPECT_EQ(none.Name(), "empty");
    EXPECT_EQ(none.LevelCount(), 0);
}

TEST_F(PackTest, OpensAtItsConditionWithItsFirstLevel) {
    struct Case {
        int32_t total;
        bool opens;
    };
    // The condition of 10 is met at 10 and not only above it. The pack is loaded anew for each
    // row, so an opening from one row cannot carry over to the next.
    for (const Case c : {Case{9, false}, Case{10, true}, Case{11, true}}) {
        SCOPED_TRACE(c.total);
        ZCPack& loaded = Load({.settingsParams = R"(<p key="condition_to_pass" value="10"/>
            <p key="is_lock" value="true"/>)"});
        EXPECT_EQ(loaded.OpenIfConditionMet(c.total), c.opens);
        EXPECT_EQ(loaded.IsOpen(), c.opens);
        EXPECT_EQ(loaded.GetFirstLevel().IsOpen(), c.opens);
        // Opening reaches the first level alone, and it leaves the lock as it was: open and locked
        // are separate states.
        EXPECT_FALSE(loaded.Levels()[1]->IsOpen());
        EXPECT_TRUE(loaded.IsLocked());
    }
}

TEST_F(PackTest, RefreshBringsBackTheLoadedPropertiesAndKeepsTheCallback) {
    ZCPack& loaded = Load({.settingsParams = R"(<p key="is_lock" value="true"/>)"});
    loaded.SetNumber(3);
    int changes = 0;
    // The callback captures nothing; the address of the counter travels to it as a number in
    // userValue.
    loaded.properties.userValue = reinterpret_cast<intptr_t>(&changes);
    loaded.properties.changeCallback = [](intptr_t user, const std::string&, ZAR::ZCProperty*) {
        ++*reinterpret_cast<int*>(user);
    };
    loaded.SetLocked(false);
    loaded.SetOpen(true);
    loaded.properties.SetUnsigned("price", 5);
    loaded.Refresh();
    // The refresh may itself have reported changes, so the count starts again here. The write
    // below must then be reported exactly once, which shows that the callback outlived the
    // refresh.
    changes = 0;
    EXPECT_TRUE(loaded.IsLocked());
    EXPECT_FALSE(loaded.IsOpen());
    EXPECT_EQ(loaded.properties.GetUnsigned("price"), 0u);
    // The number was set after loading and is in no file, yet it is kept; the price, also set
    // after loading, is not.
    EXPECT_EQ(loaded.properties.GetUnsigned("number"), 3u);
    loaded.properties.SetUnsigned("price", 6);
    EXPECT_EQ(changes, 1);
}

TEST_F(PackTest, PropertiesByKeyReachTheLevels) {
    ZCPack& loaded = Load({.settingsParams = R"(<p key="price" value="150"/>)"});
    SetStars(loaded, {0, 2});
    struct Case {
        const char* key;
        const char* value;  // none for an absent key
    };
    // A plain key is looked up in the pack. A key that starts with a level's full name goes to
    // that level. An unknown level answers from the empty level, so its "name" is "empty" and not
    // null. A key that its owner does not have gives null.
    for (const Case c :
         {Case{"price", "150"}, Case{"pack_01.lvl02.stars", "2"},
          Case{"pack_01.lvl03.path", "pack_01 lvl03.xml"}, Case{"pack_01.lvl09.name", "empty"},
          Case{"colour", nullptr}, Case{"pack_01.lvl01.colour", nullptr}}) {
        SCOPED_TRACE(c.key);
        const ZAR::ZCProperty* found = loaded.GetProperty(c.key);
        if (!c.value) {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->AsString(), c.value);
    }
}

TEST_F(PackTest, TheNextLevelFollowsTheCurrentOne) {
    ZCPack& loaded = Load();
    // With no current level there is no next one either; the first level is not offered in its
    // place.
    EXPECT_TRUE(loaded.GetNextLevel().IsEmpty());
    loaded.SetCurrentLevel(loaded.Levels()[0]);
    EXPECT_EQ(&loaded.GetNextLevel(), loaded.Levels()[1]);
    loaded.SetCurrentLevel(loaded.Levels()[2]);
    // The search stops at the end of the pack and does not start again from the first level.
    EXPECT_TRUE(loaded.GetNextLevel().IsEmpty());
    EXPECT_EQ(&loaded.FindLevel("pack_01.lvl02"), loaded.Levels()[1]);
}

// A level's tutorial is every file of its folder, in listing order; an empty or missing
// folder gives none.
TEST_F(PackTest, TutorialsAreTheFilesOfTheLevelsFolder) {
    // step_b is written before step_a, so the expected order can only come from the listing.
    resources.Write("pack_01/tutorial/lvl01/step_b.xml", "<steps/>");
    resources.Write("pack_01/tutorial/lvl01/step_a.xml", "<steps/>");
    // lvl02 has an empty folder and lvl03 has none; both have to look the same to a caller.
    std::filesystem::create_directories(resources.Resources() / "pack_01/tutorial/lvl02");
    const ZCPack& loaded = Load();
    const ZCLevel& first = *loaded.Levels()[0];
    EXPECT_EQ(first.TutorialFolder(), "pack_01/tutorial/lvl01");
    EXPECT_EQ(first.TutorialResources(),
              (std::vector<std::string>{"pack_01/tutorial/lvl01 step_a.xml",
                                        "pack_01/tutorial/lvl01 step_b.xml"}));
    // The entries are resource names, folder and file with a blank between, and can be handed to
    // the repository as they are.
    EXPECT_NE(resources.Find(first.TutorialResources()[0]), nullptr);
    for (const ZCLevel* level : {loaded.Levels()[1], loaded.Levels()[2]}) {
        EXPECT_EQ(level->TutorialFolder(), "");
        EXPECT_TRUE(level->TutorialResources().empty());
    }
}

TEST_F(PackTest, UnmountGivesBackEveryFolderItMounted) {
    // Both folders are made before the load, because loading mounts the folders that it finds.
    resources.Write("pack_01/image/icon.png", "png");
    resources.Write("pack_01/tutorial/lvl01/step.xml", "<steps/>");
    ZCPack& loaded = Load();
    const std::vector<std::string> mounts = {"pack_01", "pack_01/main", "pack_01/image",
                                             "pack_01/tutorial/lvl01"};
    for (const std::string& mount : mounts)
        EXPECT_NE(resources.Repository().FindRepository(mount), nullptr) << mount;
    // A folder with loaded files stays mounted: the descriptions read go first.
    resources.Repository().CollectResourceGarbage();
    loaded.Unmount();
    for (const std::string& mount : mounts)
        EXPECT_EQ(resources.Repository().FindRepository(mount), nullptr) << mount;
}

TEST_F(PackTest, AMissingOrBrokenSettingsFileOrLayoutIsAFatalLoadError) {
    struct Case {
        const char* file;
        const char* text;  // none: removed
        const char* caption;
    };
    for (const Case c :
         {Case{"pack_01/main/pack.xml", nullptr, "pack_01/main pack.xml"},
          Case{"pack_01/main/pack.xml", "<pack>", "pack_01/main pack.xml"},
          Case{"pack_01/main/pages.xml", nullptr, "pack_01/main pages.xml"},
          Case{"pack_01/main/pages.xml", "<pages><item>", "pack_01/main pages.xml"}}) {
        // The caption is the name of the resource that failed, in the form "folder file", and is
        // what the exception has to carry.
        SCOPED_TRACE(c.caption);
        // Each case in a repository of its own, so nothing loaded before is found.
        testkit::TestRepository fresh;
        WritePackFolder(fresh, "pack_01");
        if (c.text)
            fresh.Write(c.file, std::string(c.text));
        else
            std::filesystem::remove(fresh.Resources() / c.file);
        ZCPack broken;
        try {
            // Loading has to throw for each row. The next line is reached only if the broken
            // folder was accepted.
            broken.LoadFolder("pack_01", nullptr, 0, kPackSettings);
            ADD_FAILURE() << "loaded";
        } catch (const testkit::FatalLoad& error) {
            EXPECT_STREQ(error.what(), c.caption);
        }
    }
}

}  // namespace
