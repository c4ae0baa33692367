// The shipped store, trophies and new-player profile, read through their readers and checked
// against one another and the packs.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "engine/graphics/SceneResources.h"
#include "engine/resources/DirectoryListing.h"
#include "engine/resources/ZC_STRING_TABLE.h"
#include "game/shell/ProfileProgress.h"
#include "game/shell/ZCStoreItem.h"
#include "game/shell/ZCTrophyList.h"
#include "game/shell/gcPlayer.h"
#include "tests/game/shell/ShellFixtures.h"

namespace {

namespace fs = std::filesystem;
using namespace shell_testing;
using Condition = G_TROPHY_CONDITION;

constexpr const char* kStore = "data/share/main/other store.xml";
constexpr const char* kTrophies = "data/share/main/other trophies.xml";
constexpr const char* kTemplate = "data/share/main/other player.xml";

// The keys of the English string table that have a text.
std::set<std::string> StringKeys() {
    pugi::xml_document document;
    const fs::path strings = ShippedResources() / "data" / "en" / "strings.xml";
    // A value-returning function cannot use ASSERT, so a failed load is only recorded here and the
    // tests go on with whatever keys were read.
    EXPECT_TRUE(document.load_file(strings.c_str())) << strings;
    ZAR::ZC_STRING_TABLE table;
    table.keyColumn = 1;
    table.textColumn = 2;
    EXPECT_TRUE(table.LoadFromDocument(document));
    // A key whose text is empty is left out, so a later keys.count check fails for an untranslated
    // key just as it does for a missing one.
    std::set<std::string> keys;
    for (const ZAR::StringEntry& entry : table.Entries())
        if (!entry.text.empty()) keys.insert(entry.key);
    return keys;
}

// Takes the folders whose name starts with "pack", in the order ListDirectory gives them.
// ANewPlayerCanStartTheFirstPack treats the first entry as the opening pack, so that order
// matters.
std::vector<std::string> RegularPacks() {
    std::vector<std::string> folders, packs;
    ZAR::ListDirectory(ShippedResources().string(), ZAR::kListFolders, "*", folders);
    for (const std::string& folder : folders)
        if (folder.rfind("pack", 0) == 0) packs.push_back(folder);
    return packs;
}

// Each name ListFiles returns in a pack folder counts as one level, and ExpectedTrophies uses the
// sum as the most a player can reach. A stray file there would make a trophy look easier to reach
// than it is.
uint32_t RegularLevels() {
    uint32_t count = 0;
    for (const std::string& pack : RegularPacks())
        count += ZAR::ListFiles((ShippedResources() / pack).string()).size();
    return count;
}

class ShippedProgressData : public ::testing::Test {
protected:
    // The folders are mounted before the documents in them are acquired. A failed ASSERT here also
    // keeps the test body from running, so the tests can rely on items and newPlayer being read.
    void SetUp() override {
        for (const char* folder :
             {"data/share/main/other", "data/share/main/trophies", "data/share/main/store"})
            ASSERT_EQ(scope.Mount(folder), 1) << folder;
        pugi::xml_document* store = ZAR::AcquireSceneXml(kStore);
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(ZCStoreItem::LoadList(items, store->document_element()));
        ZAR::ReleaseSceneXml(store);
        pugi::xml_document* profile = ZAR::AcquireSceneXml(kTemplate);
        ASSERT_NE(profile, nullptr);
        newPlayer.LoadXml(profile->document_element());
        ZAR::ReleaseSceneXml(profile);
    }
    // The name must be a known resource and end in ".png" with something before it. The length
    // check comes first because size() - 4 would wrap around on a shorter name and make substr
    // throw.
    bool IsPicture(const std::string& name) {
        const ZAR::ZS_RESOURCE* resource = scope.Repository().Find(name);
        return resource && name.size() > 4 && name.substr(name.size() - 4) == ".png";
    }
    // Buys tier after tier from a count of 0, feeding each tier's value back in as the owned
    // count, and returns the last value reached. If the lookups give 3, then 5, then an endless
    // tier, the result is 5; an item without tiers gives 0.
    int32_t HighestTier(const std::string& name) const {
        int32_t highest = 0;
        for (int32_t owned = 0; const ZCStoreItem* tier = ZCStoreItem::Find(items, name, owned);) {
            if (tier->GetBool("endless")) break;
            owned = highest = tier->GetInt("value");
        }
        return highest;
    }

    // Declared first, so it is built before the items and the profile and destroyed after them.
    RepositoryScope scope{SOURCE_DIR};
    StoreItemList items;
    gcPlayer newPlayer;
    std::set<std::string> keys = StringKeys();
};

TEST_F(ShippedProgressData, EveryStoreItemTheGameNamesIsForSale) {
    for (const char* name :
         {"hint_start", "refill_hint", "error", "life", "life_refill", "secondchance"}) {
        SCOPED_TRACE(name);
        const ZCStoreItem* first = ZCStoreItem::Find(items, name, newPlayer.GetItemCount(name));
        ASSERT_NE(first, nullptr) << "nothing to buy for a new player";
        EXPECT_TRUE(keys.count(name)) << "no title text";
        int32_t owned = newPlayer.GetItemCount(name), price = 0;
        // Follows the tiers as a player would buy them, starting from the new player's count. The
        // price starts at 0, so even the first tier must cost something. An endless tier ends the
        // walk before its value is compared, and each other tier must raise the count, since that
        // count selects the next one.
        for (const ZCStoreItem* tier = first; tier; tier = ZCStoreItem::Find(items, name, owned)) {
            EXPECT_GT(tier->GetInt("price"), price) << "a later tier costs more";
            EXPECT_TRUE(keys.count(tier->GetString("annotation"))) << tier->GetString("annotation");
            EXPECT_TRUE(IsPicture(tier->GetString("image"))) << tier->GetString("image");
            if (tier->GetBool("endless")) break;
            EXPECT_GT(tier->GetInt("value"), owned);
            owned = tier->GetInt("value");
            price = tier->GetInt("price");
        }
    }
    EXPECT_LE(HighestTier("error"), 6) << "the error panel has 6 slots";
}

TEST_F(ShippedProgressData, ANewPlayerCanStartTheFirstPack) {
    EXPECT_GE(newPlayer.GetItemCount("error"), 1);
    EXPECT_EQ(newPlayer.health.count, newPlayer.GetItemCount("life"));
    EXPECT_GT(newPlayer.health.refillInterval, 0);
    EXPECT_TRUE(ReadLevelProgress(newPlayer, RegularPacks().at(0) + ".lvl01", false).isOpen);
    for (float volume : {newPlayer.soundVolume, newPlayer.musicVolume}) {
        EXPECT_GT(volume, 0.0f);
        EXPECT_LE(volume, 1.0f);
    }
}

// Each trophy the game reports, with the value type of its report, the value a new player
// reports and a value a player can reach.
struct Report {
    int32_t type;
    double start;
    double reachable;
};

// The start value must leave a trophy unearned and the reachable value must earn it. For intime01
// the start of 9999 lies above the reachable 10, because that trophy asks for a low value.
std::map<std::string, Report> ExpectedTrophies(int32_t lifeStart, int32_t lifeMost) {
    const double levels = RegularLevels();
    std::map<std::string, Report> expected = {
        {"training01", {Condition::kBool, 0, 1}},
        {"hints01_no", {Condition::kUint, 0, levels}},
        {"noerrors01", {Condition::kUint, 0, levels}},
        {"hints01", {Condition::kUint, 0, 1e6}},
        {"intime01", {Condition::kFloat, 9999, 10}},
        {"lives01_buy", {Condition::kInt, double(lifeStart), double(lifeMost)}},
        {"stars01", {Condition::kUint, 0, levels}},
        {"stars02", {Condition::kUint, 0, levels}},
        {"stars03", {Condition::kUint, 0, levels}},
        {"currency01", {Condition::kUint, 0, 1e6}},
        {"currency02", {Condition::kUint, 0, 1e6}},
        {"currency03", {Condition::kUint, 0, 1e6}},
        {"alltrophies", {Condition::kBool, 0, 1}},
    };
    // Each pack folder also stands for a trophy with the folder's name as its id, so adding a pack
    // without its trophy fails the size check.
    for (const std::string& pack : RegularPacks()) expected[pack] = {Condition::kFloat, 0, 1};
    return expected;
}

// Fills every value field from the same number, so the type alone decides which one is compared.
// The value must fit all the target types, as converting an out-of-range double to an integer is
// undefined.
Condition Reporting(int32_t type, double value) {
    Condition report;
    report.valueType = type;
    report.boolValue = value != 0;
    report.floatValue = static_cast<float>(value);
    report.intValue = static_cast<int32_t>(value);
    report.uintValue = static_cast<uint32_t>(value);
    return report;
}

TEST_F(ShippedProgressData, ExactlyTheReportedTrophiesAndEachCanBeEarned) {
    ZCTrophyList list;
    ASSERT_TRUE(list.Load(kTrophies));
    const auto expected = ExpectedTrophies(newPlayer.GetItemCount("life"), HighestTier("life"));
    // Equal sizes together with finding every expected name below mean that the list holds no
    // trophy beyond the expected ones.
    ASSERT_EQ(list.Trophies().size(), expected.size());
    for (const auto& [id, report] : expected) {
        const std::string name = "achievements_txt_" + id + "_name";
        SCOPED_TRACE(name);
        const ZAR::G_TROPHY* trophy = list.FindByName(name);
        ASSERT_NE(trophy, nullptr);
        ASSERT_EQ(trophy->conditions.size(), 1u);
        const Condition& condition = trophy->conditions[0];
        EXPECT_EQ(condition.name, "");
        EXPECT_EQ(condition.valueType, report.type);
        // A result of 1.0 or more counts as earned, so the same condition is tried once on each
        // side of that mark.
        EXPECT_LT(Condition::Evaluate(condition, Reporting(report.type, report.start)), 1.0);
        EXPECT_GE(Condition::Evaluate(condition, Reporting(report.type, report.reachable)), 1.0);
        EXPECT_GE(trophy->bonus, 0);
        EXPECT_TRUE(keys.count(trophy->name));
        EXPECT_TRUE(keys.count(trophy->desc)) << trophy->desc;
        EXPECT_TRUE(IsPicture(trophy->openIcon.TextureName())) << trophy->openIcon.TextureName();
        EXPECT_TRUE(IsPicture(trophy->closeIcon.TextureName())) << trophy->closeIcon.TextureName();
    }
}

}  // namespace
