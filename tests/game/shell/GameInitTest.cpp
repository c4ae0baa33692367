// The steps of the game object's loading that fail, over small Resources folders.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/shell/gcGame.h"
#include "tests/game/shell/ShellFixtures.h"
#include "tests/support/TinyFont.h"

namespace {

using namespace shell_testing;

// What loading needs up to the fonts, and an edition naming it.
const std::map<std::string, std::string> kFiles = {
    {"data/share/main/other/player.xml", R"(<player name="" game_cursor="true"/>)"},
    {"data/share/main/other/sound.xml", R"(<sound><group name="sounds"/></sound>)"},
    {"data/share/main/other/trophies.xml", "<trophies/>"},
    {"data/share/main/other/no_trophies.xml", "<prizes/>"},
    {"data/share/main/other/store.xml", "<store/>"},
};

// Enough for the cases that fail early. WriteWholeGame builds on it for a loading that has to
// succeed.
void WriteFiles(ApplicationScene& scene) {
    for (const auto& [relative, text] : kFiles) scene.Write(relative, text);
}

// Everything a whole loading needs, in its smallest form.
void WriteWholeGame(ApplicationScene& scene) {
    WriteFiles(scene);
    testkit::WriteTinyFont(scene.scene.resources, "data/share/font/tiny.xml",
                           "data/share/font/tiny.png");
    // The paths inside the XML put a space between folder and file: "data/share/font tiny.png"
    // means the file written above as data/share/font/tiny.png.
    scene.Write("data/share/font/fonts.xml", R"(<fonts><font name="tiny"
        texture="data/share/font tiny.png" xml="data/share/font tiny.xml"/></fonts>)");
    scene.Write("data/share/main/other/gCursor.xml",
                "<cursor><file>data/share/main/other cursor.png</file></cursor>");
    scene.scene.resources.WritePng("data/share/main/other/cursor.png", 16, 16);
    scene.Write("data/share/main/other/scenes.xml", "<scenes/>");
    // The level's own description files as shipped.
    for (const auto& file :
         std::filesystem::directory_iterator(ShippedResources() / "data/share/main/gameplay"))
        scene.scene.resources.CopyShipped("data/share/main/gameplay/" +
                                          file.path().filename().string());
}

// Uses the same spelling with a space before the file name. Call it before overriding a single
// entry, because it sets all four keys again.
void NameTheFiles(ZAR::ZCPropertyMap& edition) {
    edition.SetString("player", "data/share/main/other player.xml");
    edition.SetString("trophies", "data/share/main/other trophies.xml");
    edition.SetString("store", "data/share/main/other store.xml");
    edition.SetString("scenes", "data/share/main/other scenes.xml");
}

// One broken edition entry: key is the entry to replace, value the file it names instead, and
// fatalCaption the exact text the fatal error must carry.
struct Case {
    const char* what;
    const char* key;
    const char* value;
    const char* fatalCaption;  // empty: Init gives false instead
};

}  // namespace

TEST(GameInitTest, MissingFilesAreFatalLoadErrorsNamingThemAndBrokenOnesFailTheLoading) {
    const Case cases[] = {
        {"template", "player", "data/share/main/other gone.xml", "data/share/main/other gone.xml"},
        {"trophies", "trophies", "data/share/main/other gone.xml",
         "data/share/main/other gone.xml"},
        {"trophies without their element", "trophies", "data/share/main/other no_trophies.xml", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameScene scene(&WriteFiles);
        ZAR::ZCPropertyMap& edition = scene.app.Edition();
        NameTheFiles(edition);
        // Only this entry is replaced after the good ones are set, so a failure can be traced to
        // it.
        edition.SetString(c.key, c.value);
        // Capturing starts before the try block and ends after the catch, so it is closed whether
        // Init returns or throws.
        testing::internal::CaptureStderr();
        // Stays empty when Init returns, which is why comparing it with an empty fatalCaption also
        // checks that no fatal error was raised. In the same way loaded starts as true, so only a
        // false from Init can turn it.
        std::string caught;
        bool loaded = true;
        try {
            loaded = scene.Game().Init();
        } catch (const testkit::FatalLoad& error) {
            caught = error.what();
        }
        const std::string complaints = testing::internal::GetCapturedStderr();
        EXPECT_EQ(caught, c.fatalCaption);
        if (*c.fatalCaption == '\0') {
            EXPECT_FALSE(loaded);
            // The complaint must name the file as the edition spells it, with the space.
            EXPECT_NE(complaints.find(c.value), std::string::npos) << complaints;
        }
    }
}

TEST(GameInitTest, WithoutASettingsFolderNoProfilesFileIsReadAndNothingIsSaved) {
    GameScene scene(&WriteWholeGame);
    NameTheFiles(scene.app.Edition());
    // Both variables have to be absent for the settings folder to be empty. The scopes are named
    // locals so that they last through Init and SaveGame.
    testkit::EnvironmentScope noXdg("XDG_DATA_HOME", std::nullopt);
    testkit::EnvironmentScope noHome("HOME", std::nullopt);
    // The rest of the test means nothing with a real folder, so it stops here if there is one.
    ASSERT_EQ(scene.app.GetSettingsFolder(), "");
    // A profiles file where a folder of no name would lead.
    WriteFile(std::filesystem::current_path() / "players.xml",
              R"(<Players><player name="Stray" game_cursor="false"/></Players>)");

    testing::internal::CaptureStderr();
    ASSERT_TRUE(scene.Game().Init());
    // An empty folder joined with "players.xml" would be a relative path and lead to the file just
    // written, so a player here would be Stray.
    EXPECT_TRUE(scene.Runtime().playerManager.Players().empty());
    // The template has game_cursor="true", which turns the system cursor off. Stray has false and
    // would have turned it on, so this also shows that the profile had no effect.
    EXPECT_EQ(scene.systemCursor, std::vector<bool>{false}) << "the template's cursor";
    EXPECT_FALSE(scene.Game().SaveGame());
    const std::string complaints = testing::internal::GetCapturedStderr();
    EXPECT_NE(complaints.find("saves nothing"), std::string::npos) << complaints;
}
