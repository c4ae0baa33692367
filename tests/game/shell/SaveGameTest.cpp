#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/shell/AtomicFile.h"
#include "game/shell/SaveGame.h"
#include "game/shell/gcPlayer.h"
#include "tests/game/shell/ShellFixtures.h"

namespace {

namespace fs = std::filesystem;
using namespace shell_testing;

// A started application whose saves are written down: the progress step with the profile it
// was given, then each file by what it holds.
class SaveGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.WriteStartupData();
        ASSERT_TRUE(app().Startup());
        SetProgressStepForTesting([this](ZCPlayer* current) {
            steps.push_back("progress " + (current ? current->GetNameUtf8() : "none"));
        });
        SetAtomicFileWriterForTesting([this](std::ostream& out, const std::string& bytes) {
            const bool players = bytes.find("<Players") != std::string::npos;
            steps.push_back(players ? "players.xml" : "game.xml");
            if (players ? failPlayers : failOptions) return false;
            out << bytes;
            return static_cast<bool>(out);
        });
    }
    void TearDown() override {
        SetProgressStepForTesting({});
        SetAtomicFileWriterForTesting({});
    }

    gcApplication& app() { return scene.app; }
    ZCPlayerManager& players() { return app().Runtime()->playerManager; }
    fs::path File(const char* name) const { return scene.SettingsFolder() / name; }
    // Reads the (missing) profiles and makes one current profile.
    void LoadOneProfile() {
        players().LoadPlayers(app().GetSettingsFolder());
        auto profile = std::make_unique<gcPlayer>();
        profile->name = L"Ann";
        players().AddPlayer(std::move(profile));
        players().SelectPlayer(L"Ann");
    }

    ApplicationScene scene;
    std::vector<std::string> steps;
    bool failPlayers = false;
    bool failOptions = false;
};

TEST_F(SaveGameTest, ProgressThenProfilesThenOptions) {
    LoadOneProfile();
    EXPECT_TRUE(SaveGame(app()));
    EXPECT_EQ(steps, (std::vector<std::string>{"progress Ann", "players.xml", "game.xml"}));
    EXPECT_NE(ReadFile(File("players.xml")).find("name=\"Ann\""), std::string::npos);
    EXPECT_TRUE(fs::exists(File("game.xml")));
}

TEST_F(SaveGameTest, AnyFailedWriteFailsTheSaveAndTheOtherFileIsStillWritten) {
    LoadOneProfile();
    failPlayers = true;
    EXPECT_FALSE(SaveGame(app()));
    EXPECT_TRUE(fs::exists(File("game.xml")));
    EXPECT_FALSE(fs::exists(File("players.xml")));

    fs::remove(File("game.xml"));
    failPlayers = false;
    failOptions = true;
    EXPECT_FALSE(SaveGame(app()));
    EXPECT_TRUE(fs::exists(File("players.xml")));
    EXPECT_FALSE(fs::exists(File("game.xml")));
}

// A load that failed before the profiles were read leaves an empty list; the save must not
// write it over the player's profiles.
TEST_F(SaveGameTest, ProfilesThatWereNeverReadAreNotWrittenOver) {
    const std::string saved = R"(<Players current="Ann"><player name="Ann"/></Players>)";
    WriteFile(File("players.xml"), saved);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(SaveGame(app()));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("players.xml"), std::string::npos);
    EXPECT_EQ(steps, (std::vector<std::string>{"progress none", "game.xml"}));
    EXPECT_EQ(ReadFile(File("players.xml")), saved);
}

TEST_F(SaveGameTest, WithoutASettingsFolderNothingIsWritten) {
    LoadOneProfile();
    app().Options().SetString("product", "");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(SaveGame(app()));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(steps, (std::vector<std::string>{"progress Ann"}));
    EXPECT_TRUE(fs::is_empty(scene.dataHome.path()));
}

}  // namespace
