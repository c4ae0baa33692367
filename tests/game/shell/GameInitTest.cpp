// The steps of the game object's loading that fail, over small Resources folders.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/shell/gcGame.h"
#include "tests/game/shell/ShellFixtures.h"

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
        {"trophies without their element", "trophies", "data/share/main/other no_trophies.xml",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameScene scene(kFiles);
        ZAR::ZCPropertyMap& edition = scene.app.Edition();
        edition.SetString("player", "data/share/main/other player.xml");
        edition.SetString("trophies", "data/share/main/other trophies.xml");
        edition.SetString("store", "data/share/main/other store.xml");
        edition.SetString(c.key, c.value);
        testing::internal::CaptureStderr();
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
            EXPECT_NE(complaints.find(c.value), std::string::npos) << complaints;
        }
    }
}
