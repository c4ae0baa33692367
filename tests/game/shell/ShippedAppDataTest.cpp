// The shipped options, editions and gameplay settings, read by the application's start-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/resources/DirectoryListing.h"
#include "game/shell/SettingsFolder.h"
#include "game/shell/gcApplication.h"
#include "engine/resources/ZC_STRING_TABLE.h"
#include "tests/support/ShippedStrings.h"
#include "tests/game/shell/ShellFixtures.h"

namespace {

namespace fs = std::filesystem;
using namespace shell_testing;

// The scene's own start-up files are overlaid with copies of the shipped ones before the
// application starts, so Options(), Edition() and GameplaySettings() answer with the shipped
// values while the profile folder stays a temporary one.
class ShippedAppData : public ::testing::Test {
protected:
    void SetUp() override {
        // The copies have to be in place before Startup() reads them; a file copied later would
        // leave the scene's made-up values in force.
        for (const char* file :
             {"data/game.xml", "data/data.xml", "data/share/main/other/editions.xml",
              "data/share/main/gameplay/gameplay.xml", "data/share/main/edge/ear_tile.png",
              "data/share/main/edge/ear_line.png"})
            scene.scene.resources.CopyShipped(file);
        // The string table is folded together from every part's texts; any one row will do.
        scene.Write("data/" + Lang() + "/strings.xml", OneRowStrings("key", "text"));
        ASSERT_TRUE(scene.app.Startup());
    }
    static std::string Lang() {
        // Read straight from the shipped file, because SetUp needs the language folder before
        // Startup() has filled the application's options. If the file can't be loaded, the
        // document is empty, the loop doesn't run and the result is "".
        pugi::xml_document options;
        options.load_file((ShippedResources() / "data/game.xml").c_str());
        for (pugi::xml_node option : options.document_element().children())
            if (std::string(option.attribute("key").value()) == "lang")
                return option.attribute("value").value();
        return "";
    }
    // A qualified resource name "folder file" as a path below Resources.
    static fs::path ShippedFile(const std::string& qualified) {
        // "data/share/main/gameplay numbers.xml" splits at the first blank into the folder
        // "data/share/main/gameplay" and the file "numbers.xml". An empty name gives the Resources
        // folder itself, which is no regular file, so an empty edition value fails the checks
        // below.
        const size_t blank = qualified.find(' ');
        return ShippedResources() / qualified.substr(0, blank) / qualified.substr(blank + 1);
    }
    const ZAR::ZCPropertyMap& edition() const { return scene.app.Edition(); }

    ApplicationScene scene;
};

TEST_F(ShippedAppData, TheOptionsNameASettingsFolderAndALanguage) {
    const ZAR::ZCPropertyMap& options = scene.app.Options();
    for (const char* key : {"company", "product", "edition", "lang", "fullscreen"})
        EXPECT_TRUE(options.Has(key)) << key;
    EXPECT_EQ(
        FindSettingsFolder(options.GetString("company"), options.GetString("product")).problem, "");
    EXPECT_FALSE(options.GetBool("fullscreen"));
    EXPECT_TRUE(ZAR::IsPathComponent(Lang())) << "the language folder: " << Lang();
}

TEST_F(ShippedAppData, TheDesktopEditionStatesEveryKeyTheGameReads) {
    // The edition in force must be the one the options ask for.
    EXPECT_EQ(edition().GetString("type"), scene.app.Options().GetString("edition"));
    // Presence is tested apart from the values: "ad", "leaderboard", "url_file" and "exe_file"
    // must be stated even though they are empty.
    for (const char* key :
         {"type", "gameplay", "platform", "player", "pack_item", "trophies", "ad",
          "tutorial_postfix", "store", "leaderboard", "scenes", "heart", "free", "pack_logic_stars",
          "gameplay_ad", "default_player", "url_file", "exe_file"})
        EXPECT_TRUE(edition().Has(key)) << key;
    EXPECT_FALSE(scene.app.IsMobilePlatform());
    // Lives, packs opened by stars and sold for coins, no advertising, a name typed for the
    // first player, nothing opened at exit.
    EXPECT_TRUE(edition().GetBool("heart"));
    EXPECT_TRUE(edition().GetBool("pack_logic_stars"));
    EXPECT_FALSE(edition().GetBool("free"));
    EXPECT_FALSE(edition().GetBool("gameplay_ad"));
    EXPECT_FALSE(edition().GetBool("default_player"));
    for (const char* key : {"ad", "leaderboard", "url_file", "exe_file"})
        EXPECT_EQ(edition().GetString(key), "") << key;
    // substr(0, 1) of an empty string is "", so a missing postfix fails the comparison instead of
    // throwing.
    EXPECT_EQ(edition().GetString("tutorial_postfix").substr(0, 1), "_");

    for (const char* key : {"player", "trophies", "store", "gameplay"})
        EXPECT_TRUE(fs::is_regular_file(ShippedFile(edition().GetString(key)))) << key;
    // Unlike the names above, "pack_item" is a bare file name that is looked up in the "main"
    // folder of a pack.
    for (const char* pack : {"pack_01", "pack_08", "tutorial"})
        EXPECT_TRUE(fs::is_regular_file(ShippedResources() / pack / "main" /
                                        edition().GetString("pack_item")))
            << pack;
}

TEST_F(ShippedAppData, TheGameplaySettingsNameEveryDescriptionFile) {
    const ZAR::ZCPropertyMap& gameplay = scene.app.GameplaySettings();
    for (const char* key : {"settings", "effects", "numbers", "ambient", "check_mode",
                            "hint_button", "pause_button", "reset_selection", "store_button"}) {
        EXPECT_EQ(gameplay.GetString(key), std::string("data/share/main/gameplay ") + key + ".xml")
            << key;
    }
    // Looked up in the project's folder, since SetUp copies only gameplay.xml out of the gameplay
    // folder.
    for (const char* key : {"numbers", "effects"})
        EXPECT_TRUE(fs::is_regular_file(ShippedFile(gameplay.GetString(key)))) << key;
}

// Stands outside the fixture, whose string table holds a single made-up row. A lookup that gives
// back its own key counts as a missing text.
TEST(ShippedAppTexts, TheWindowTitleHasAText) {
    ZAR::ZC_STRING_TABLE strings;
    ASSERT_TRUE(testkit::LoadShippedStrings(strings));
    EXPECT_NE(strings.Lookup("windowname_txt_premium"), "windowname_txt_premium");
}

}  // namespace
