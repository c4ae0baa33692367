/*
 * Checks what a save writes, in which order, and what remains on disk when a write fails. The
 * first fixture swaps the progress step and the file writer for hooks that log into one list, so
 * tests can compare the whole sequence and make either file fail. The second drives real progress
 * through the pack manager, saves it, breaks the next save halfway and reads the profiles back.
 * The hooks are installed through free functions and outlive a fixture unless cleared, so both
 * fixtures remove them in TearDown.
 */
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
        // Installed after Startup, so the list holds only later steps. The current profile may be
        // null, which is logged as "progress none".
        SetProgressStepForTesting([this](ZCPlayer* current) {
            steps.push_back("progress " + (current ? current->GetNameUtf8() : "none"));
        });
        SetAtomicFileWriterForTesting([this](std::ostream& out, const std::string& bytes) {
            // The writer is given no path, so the file is recognised by its content: bytes with a
            // "<Players" tag are the profiles, anything else counts as the options. The step is
            // logged before the failure flags are looked at, so a failed attempt appears in the
            // list too.
            const bool players = bytes.find("<Players") != std::string::npos;
            steps.push_back(players ? "players.xml" : "game.xml");
            if (players ? failPlayers : failOptions) return false;
            out << bytes;
            return static_cast<bool>(out);
        });
    }
    void TearDown() override {
        // Both hooks capture this fixture, so a save after its destruction would call into a dead
        // object if they stayed installed.
        SetProgressStepForTesting({});
        SetAtomicFileWriterForTesting({});
    }

    gcApplication& app() { return scene.app; }
    // Needs a successful Startup first, since the runtime pointer is used without a check.
    ZCPlayerManager& players() { return app().Runtime()->playerManager; }
    fs::path File(const char* name) const { return scene.SettingsFolder() / name; }
    // Reads the (missing) profiles and makes one current profile.
    void LoadOneProfile() {
        // The result is ignored because no profile file exists yet. The call still matters:
        // without a load attempt, SaveGame refuses to write players.xml, as the test on unread
        // profiles shows.
        players().LoadPlayers(app().GetSettingsFolder());
        auto profile = std::make_unique<gcPlayer>();
        profile->name = L"Ann";
        players().AddPlayer(std::move(profile));
        players().SelectPlayer(L"Ann");
    }

    ApplicationScene scene;
    std::vector<std::string> steps;
    // Read by the writer hook at each write, so a test can switch them between two saves.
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

    // The first save left this file behind. Without removing it, the last check could not tell an
    // old file from a newly written one.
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
    // Written after Startup and with no LoadPlayers call, so the manager's list is empty while the
    // disk holds a real profile.
    WriteFile(File("players.xml"), saved);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(SaveGame(app()));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("players.xml"), std::string::npos);
    // The options are still written although the save as a whole reports failure.
    EXPECT_EQ(steps, (std::vector<std::string>{"progress none", "game.xml"}));
    EXPECT_EQ(ReadFile(File("players.xml")), saved);
}

TEST_F(SaveGameTest, WithoutASettingsFolderNothingIsWritten) {
    LoadOneProfile();
    app().Options().SetString("product", "");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(SaveGame(app()));
    const std::string said = testing::internal::GetCapturedStderr();
    // One newline means one message for the whole save, not one for each file that could not be
    // written.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    // The progress step runs even here, but the writer hook is reached for neither file.
    EXPECT_EQ(steps, (std::vector<std::string>{"progress Ann"}));
    EXPECT_TRUE(fs::is_empty(scene.dataHome.path()));
}

}  // namespace

namespace {

// A started application with two packs and one profile, saved through the pack manager.
class PackProgressSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The order matters: pack folders must exist before LoadPacks reads them, and a profile
        // must be selected before GetCurrentPlayer can hand it to LoadProgress.
        scene.WriteStartupData();
        WritePackFolder(scene.scene.resources, "pack_1");
        // This pack starts locked through its own settings, so only the unlock rules can open it
        // during a test.
        WritePackFolder(scene.scene.resources, "pack_2",
                        {.settingsParams = R"(<p key="is_lock" value="true"/>)"});
        ASSERT_TRUE(scene.app.Startup());
        ASSERT_TRUE(packs().LoadPacks(&runtime().stringTable, kPackSettings));
        runtime().playerManager.LoadPlayers(scene.app.GetSettingsFolder());
        auto profile = std::make_unique<gcPlayer>();
        profile->name = L"Ann";
        runtime().playerManager.AddPlayer(std::move(profile));
        runtime().playerManager.SelectPlayer(L"Ann");
        packs().LoadProgress(runtime().playerManager.GetCurrentPlayer());
    }
    void TearDown() override { SetAtomicFileWriterForTesting({}); }

    gcRuntime& runtime() { return *scene.app.Runtime(); }
    ZCPackManager& packs() { return runtime().packManager; }
    // Wins the level with stars and a time, as the win sequence stores them.
    void Win(const std::string& name, uint32_t stars, float time) {
        // GetCurrentLevel follows the last selection, so the level is selected first. The unlock
        // rules run last, so that they see the result just stored.
        packs().SelectLevel(name);
        ZCLevel& level = packs().GetCurrentLevel();
        level.ApplyProgress({true, stars, 0, time});
        packs().ApplyUnlockRules({});
    }
    // Puts all packs of group 0 into one comparable line, each level as open/stars/time. An open
    // level with 3 stars and 20.0 gives "1/3/20", and one with no time shows 9999. The cast drops
    // fractions, so times that differ only after the point look equal.
    std::string Progress() {
        std::string text;
        for (const ZCPack& pack : packs().GetGroup(0)) {
            text += pack.Name() + (pack.IsLocked() ? " locked:" : ":");
            for (const ZCLevel* level : pack.Levels()) {
                const LevelProgress p = level->Progress();
                text += " " + std::to_string(p.isOpen) + "/" + std::to_string(p.stars) + "/" +
                        std::to_string(static_cast<int>(p.time));
            }
            text += "; ";
        }
        return text;
    }

    ApplicationScene scene;
};

TEST_F(PackProgressSaveTest, ASaveKilledHalfwayLosesNothingOfTheLastOne) {
    packs().GetGroup(0)[0].Levels()[0]->SetOpen(true);
    Win("pack_1.lvl01", 3, 20.0f);
    Win("pack_1.lvl02", 1, 35.0f);
    Win("pack_1.lvl03", 2, 50.0f);
    const std::string saved = Progress();
    EXPECT_EQ(saved, "pack_1: 1/3/20 1/1/35 1/2/50; pack_2: 1/0/9999 0/0/9999 0/0/9999; ")
        << "the last level of pack_1 opens and unlocks pack_2";
    ASSERT_TRUE(SaveGame(scene.app));

    // This win lives only in memory. After the broken save, pack_2.lvl01 must be back at 1/0/9999
    // and not show 1/3/10.
    Win("pack_2.lvl01", 3, 10.0f);
    SetAtomicFileWriterForTesting([](std::ostream& out, const std::string& bytes) {
        // Half the bytes reach the stream before failure is reported, as with a process stopped in
        // mid-write; 101 bytes would leave 50. The same writer serves the profiles and the
        // options.
        out << bytes.substr(0, bytes.size() / 2);
        return false;
    });
    // Keeps the expected error messages out of the test output; the text itself is not checked.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(SaveGame(scene.app));
    testing::internal::GetCapturedStderr();
    SetAtomicFileWriterForTesting({});

    // The next run: the profiles read again, the packs as loaded, the profile's progress in.
    ZCPlayerManager next;
    ASSERT_TRUE(next.LoadPlayers(scene.app.GetSettingsFolder()));
    ASSERT_TRUE(next.SelectPlayer(L"Ann"));
    // The packs still hold the unsaved win, so loading with no profile clears it first. Otherwise
    // it could survive into the comparison below.
    packs().LoadProgress(nullptr);
    packs().LoadProgress(next.GetCurrentPlayer());
    EXPECT_EQ(Progress(), saved);
    EXPECT_FALSE(fs::exists(scene.SettingsFolder() / "players.xml.tmp"));
}

}  // namespace
