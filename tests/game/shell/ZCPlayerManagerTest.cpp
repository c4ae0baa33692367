/*
 * Writes player profiles to players.xml and reads them back, with the weight on what happens when
 * the file is missing, damaged or cannot be written. Two sample profiles, one full and one nearly
 * empty, are compared byte for byte with a stored reference file in both directions. A recording
 * delegate keeps the order of "selected" and "loaded" calls, which is part of what is checked. The
 * failure tests share one rule: whatever goes wrong, the bytes of the last file on disk must
 * survive. The last test works on a manager in memory without files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "game/shell/AtomicFile.h"
#include "game/shell/ProfileProgress.h"
#include "game/shell/ZCPlayerManager.h"
#include "game/shell/gcPlayer.h"
#include "tests/game/shell/ShellFixtures.h"

namespace {

namespace fs = std::filesystem;
using namespace shell_testing;

// A profile with something in every part of the file: a name beyond ASCII, a volume that
// "%g" writes with all its digits, items, level and pack progress, lives with a loss time past
// 32 bits, and changed statistics.
std::unique_ptr<gcPlayer> SmallProfile() {
    auto player = std::make_unique<gcPlayer>();
    player->name = L"Zo\u00eb";
    player->soundVolume = 0.375f;
    player->passedTutorial = true;
    player->SetItemCount("life", 5);
    player->SetItemCount("hint_start", 1);
    WriteLevelProgress(*player, "pack_01.lvl02", {true, 2, 0, 41.5f});
    WriteLevelProgress(*player, "pack_01.lvl01", {true, 3, 7, 12.25f});
    WritePackLock(*player, "pack_01", false);
    player->health.count = 3;
    player->health.refillInterval = 1800;
    player->health.refilling = true;
    player->health.countdown = 120.5;
    player->health.lossQueue = {1700000000, 5000000000};
    // The test that reads the file back also expects 120 under "money_max", although only "money"
    // is added here.
    player->AddStat("money", 120);
    player->AddStat("without_error_in_row", 4);
    player->statistics.SetFloat("level_time_min", 12.25f);
    return player;
}

// A second profile with nothing saved: no "levels" or "packs", an empty "playeritems".
std::unique_ptr<gcPlayer> EmptyProfile() {
    auto player = std::make_unique<gcPlayer>();
    player->name = L"Bo";
    player->gameCursor = false;
    return player;
}

class PlayersFileTest : public ::testing::Test {
protected:
    void SetUp() override { manager.SetDelegate(&delegate); }
    // The writer is set for the whole process, so a failing one left in place would break the
    // saves of later tests. An empty function brings the normal writer back.
    void TearDown() override { SetAtomicFileWriterForTesting({}); }

    // The order counts, since the file lists the profiles as they were added. The selection comes
    // last because it finds a profile by its name.
    void AddSampleProfiles(ZCPlayerManager& to) {
        to.AddPlayer(SmallProfile());
        to.AddPlayer(EmptyProfile());
        to.SelectPlayer(L"Zo\u00eb");
    }
    fs::path File() const { return settings.path() / "players.xml"; }
    fs::path BadFile() const { return settings.path() / "players.xml.bad"; }
    // Folders are passed to the manager with a slash at the end.
    std::string Folder() const { return settings.path().string() + "/"; }
    std::string Golden() const { return ReadFile(ShellTestFiles() / "golden" / "players.xml"); }

    // The manager is destroyed first, then the delegate it points to, and the temporary folder
    // last.
    testkit::TempDir settings{"settings"};
    RecordingPlayerDelegate delegate;
    ZCPlayerManager manager;
};

TEST_F(PlayersFileTest, SmallProfilesAreWrittenInTheFileLayout) {
    AddSampleProfiles(manager);
    ASSERT_TRUE(manager.SavePlayers(Folder()));
    // The whole text is compared, so a change in the order of attributes, in spacing or in the way
    // numbers are written fails here.
    EXPECT_EQ(ReadFile(File()), Golden());
    EXPECT_FALSE(fs::exists(settings.path() / "players.xml.tmp"));
}

TEST_F(PlayersFileTest, ASavedFileReadsBackAsItWasWritten) {
    WriteFile(File(), Golden());
    ASSERT_TRUE(manager.LoadPlayers(Folder()));
    // The first profile is selected while the file is read, so there is a current one whatever
    // follows. After "loaded", the one named by the file is selected. Here both are the same
    // profile, hence the repeated call.
    EXPECT_EQ(delegate.calls,
              (std::vector<std::string>{"selected Zo\u00eb", "loaded", "selected Zo\u00eb"}));
    ASSERT_EQ(manager.GetPlayerNames(), (std::vector<std::wstring>{L"Zo\u00eb", L"Bo"}));
    // Writing again without a change has to give the same bytes; a value lost or rounded in
    // reading would show.
    EXPECT_EQ(manager.WritePlayersXml(), Golden());

    auto* zoe = static_cast<gcPlayer*>(manager.FindPlayer(L"Zo\u00eb"));
    EXPECT_EQ(zoe->health.lossQueue, (std::deque<int64_t>{1700000000, 5000000000}));
    EXPECT_EQ(ReadLevelProgress(*zoe, "pack_01.lvl01", false), (LevelProgress{true, 3, 7, 12.25f}));
    EXPECT_EQ(zoe->statistics.GetInt("money_max"), 120);
}

TEST_F(PlayersFileTest, ASecondProfileOfOneNameIsDropped) {
    WriteFile(File(), R"(<Players current="B">
        <player name="A" sound_volume="10"/>
        <player name="B"/>
        <player name="A" sound_volume="99"/>
    </Players>)");
    // The first of two equal names wins: the volume is 10, not 99. A is selected as the first
    // profile, and B after it as the file's current one.
    ASSERT_TRUE(manager.LoadPlayers(Folder()));
    EXPECT_EQ(manager.GetPlayerNames(), (std::vector<std::wstring>{L"A", L"B"}));
    EXPECT_EQ(manager.FindPlayer(L"A")->soundVolume, 10.0f);
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"selected A", "loaded", "selected B"}));
    EXPECT_EQ(manager.GetCurrentPlayer()->name, L"B");
}

TEST_F(PlayersFileTest, ACurrentNameThatIsEmptyOrUnknownLeavesTheFirstProfileCurrent) {
    for (const char* current : {"", "Nobody"}) {
        // A new manager for each row, so a profile selected by the row before cannot pass for the
        // right answer.
        ZCPlayerManager fresh;
        WriteFile(File(), std::string("<Players current=\"") + current +
                              R"("><player name="A"/><player name="B"/></Players>)");
        ASSERT_TRUE(fresh.LoadPlayers(Folder()));
        EXPECT_EQ(fresh.GetCurrentPlayer()->name, L"A") << current;
    }
}

TEST_F(PlayersFileTest, MissingAttributesTakeTheReadingDefaults) {
    // The names of the root and of the profile element are not checked. "Yes" and "no" are read as
    // flags by more than the plain words true and false.
    WriteFile(File(), R"(<any current="">
        <whatever name="A" passed_tutorial="Yes" game_cursor="no">
            <playeritems>
                <note name="ignored" count="1"/>
                <item name="life" count="5"/>
                <other name="error" count="0x10"/>
                <item count="2"/>
            </playeritems>
            <levels>
                <level name="p.l1"><param key="stars" value="2"/></level>
                <level name="p.l1"><param key="stars" value="3"/></level>
            </levels>
            <health count="2" time_refill_heart="90.9"><x value="-5"/><y/></health>
            <statistic><param key="money" value="40"/><param key="extra" value="true"/></statistic>
        </whatever>
    </any>)");
    ASSERT_TRUE(manager.LoadPlayers(Folder()));
    auto* player = static_cast<gcPlayer*>(manager.FindPlayer(L"A"));
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->soundVolume, 0.0f);
    EXPECT_EQ(player->musicVolume, 0.0f);
    EXPECT_TRUE(player->passedTutorial);
    EXPECT_FALSE(player->gameCursor);
    // The note before the first item leaves no entry, while an element of another name after it is
    // read. An item without a name is kept under the empty one. A hexadecimal count gives 0, not
    // 16.
    EXPECT_EQ(player->Items(),
              (std::map<std::string, int32_t>{{"", 2}, {"error", 0}, {"life", 5}}));
    // Of two entries for one level the first one counts, so the stars are 2 and not 3.
    EXPECT_EQ(ReadLevelProgress(*player, "p.l1", false).stars, 2u);
    EXPECT_EQ(player->health.count, 2);
    // The fraction is cut off, not rounded: 90.9 becomes 90.
    EXPECT_EQ(player->health.refillInterval, 90);
    EXPECT_FALSE(player->health.refilling);
    // Each child of the health element is one loss time, whatever its name; one without a value
    // counts as 0.
    EXPECT_EQ(player->health.lossQueue, (std::deque<int64_t>{-5, 0}));
    EXPECT_EQ(player->statistics.GetInt("money"), 40);
    // A statistic missing from the file keeps its starting value, and one the game does not know,
    // such as "extra", is still kept.
    EXPECT_EQ(player->statistics.GetFloat("level_time_min"), 9999.0f);
    EXPECT_TRUE(player->statistics.GetBool("extra"));
}

TEST_F(PlayersFileTest, AMissingFileLoadsNothingAndTellsTheDelegate) {
    EXPECT_FALSE(manager.LoadPlayers(Folder()));
    // The delegate hears "loaded" even when there was no file, so it can rely on that call coming
    // after each attempt here. No profile is selected.
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"loaded"}));
    EXPECT_FALSE(fs::exists(BadFile()));

    const fs::path never = settings.path() / "company" / "product";
    EXPECT_FALSE(manager.LoadPlayers(never.string() + "/"));
    EXPECT_FALSE(fs::exists(never.parent_path())) << "reading creates no folder";
}

// A file that is there but cannot be read is kept aside, and the save that follows (of the
// default profile the game makes then) does not destroy it.
TEST_F(PlayersFileTest, AnUnreadableFileIsKeptAsideAndNeverSavedOver) {
    const std::string golden = Golden();
    // The second case holds each profile whole and lacks only the closing tag; it is still refused
    // as a whole, not read in part. The last case gives its length of 10 because it ends in zero
    // bytes, which would cut a plain C string short.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"truncated", golden.substr(0, golden.size() / 2)},
        {"cut after the last profile", golden.substr(0, golden.rfind("</Players>"))},
        {"empty", ""},
        {"not XML", std::string("\x89PNG\r\n\x1a\n\0\0", 10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes away the file kept by the row before, so the comparison below can only see this
        // row's bytes.
        fs::remove(BadFile());
        WriteFile(File(), c.bytes);
        ZCPlayerManager loaded;
        RecordingPlayerDelegate told;
        loaded.SetDelegate(&told);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(loaded.LoadPlayers(Folder()));
        EXPECT_NE(testing::internal::GetCapturedStderr().find("players.xml.bad"), std::string::npos);
        EXPECT_TRUE(loaded.Players().empty());
        EXPECT_EQ(told.calls, (std::vector<std::string>{"loaded"}));
        EXPECT_EQ(ReadFile(BadFile()), c.bytes);

        loaded.AddPlayer(EmptyProfile());
        // The damaged file was moved, so its old name is free and the save succeeds; the kept copy
        // must still have the same bytes afterwards.
        ASSERT_TRUE(loaded.SavePlayers(Folder()));
        EXPECT_EQ(ReadFile(BadFile()), c.bytes);
    }
}

TEST_F(PlayersFileTest, AnUnreadableFileThatCannotBeMovedIsNeverReplaced) {
    WriteFile(File(), "<Players><player name=\"A\"");
    // This makes players.xml.bad a folder with something in it, so the damaged file cannot be
    // moved to that name.
    WriteFile(BadFile() / "in the way", "a folder holds the name");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(manager.LoadPlayers(Folder()));
    manager.AddPlayer(EmptyProfile());
    // The damaged file is still in its place, and saving would overwrite the only copy. The
    // manager has to remember the failed move and refuse.
    EXPECT_FALSE(manager.SavePlayers(Folder()));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("not saved"), std::string::npos);
    EXPECT_EQ(ReadFile(File()), "<Players><player name=\"A\"");
}

TEST_F(PlayersFileTest, ASaveThatFailsHalfwayLosesNothing) {
    AddSampleProfiles(manager);
    ASSERT_TRUE(manager.SavePlayers(Folder()));
    const std::string saved = ReadFile(File());

    // Acts like a disk that fills up: half of the bytes reach the stream and the writer then
    // reports failure.
    SetAtomicFileWriterForTesting([](std::ostream& out, const std::string& bytes) {
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 2));
        return false;
    });
    // Changes the content, so that a save which did replace the file would differ from the text
    // kept above.
    manager.RemovePlayer(L"Bo");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(manager.SavePlayers(Folder()));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("write error"), std::string::npos);
    EXPECT_EQ(ReadFile(File()), saved);
    // The half-written temporary file has to be cleared away after a failure that the program
    // lives to see.
    EXPECT_FALSE(fs::exists(settings.path() / "players.xml.tmp"));

    ZCPlayerManager again;
    ASSERT_TRUE(again.LoadPlayers(Folder()));
    EXPECT_EQ(again.WritePlayersXml(), saved);
}

// A process killed during a save leaves its half-written temporary file behind: the next
// start reads the last whole save, and the next save replaces the leftover.
TEST_F(PlayersFileTest, AKillDuringASaveLeavesTheLastWholeSave) {
    AddSampleProfiles(manager);
    ASSERT_TRUE(manager.SavePlayers(Folder()));
    const std::string saved = ReadFile(File());
    WriteFile(settings.path() / "players.xml.tmp", saved.substr(0, saved.size() / 3));

    ZCPlayerManager restarted;
    ASSERT_TRUE(restarted.LoadPlayers(Folder()));
    EXPECT_EQ(restarted.WritePlayersXml(), saved);
    // Without a change the new file would equal the old one, and the last comparison could not
    // tell whether the save took place.
    restarted.RemovePlayer(L"Bo");
    ASSERT_TRUE(restarted.SavePlayers(Folder()));
    EXPECT_EQ(restarted.GetPlayerNames().size(), 1u);
    EXPECT_FALSE(fs::exists(settings.path() / "players.xml.tmp"));
    EXPECT_EQ(ReadFile(File()), restarted.WritePlayersXml());
}

TEST_F(PlayersFileTest, SavingCreatesTheFolderAndReportsAFolderThatCannotBe) {
    AddSampleProfiles(manager);
    // Two folders are missing here, so creating just the last one would not be enough.
    const fs::path nested = settings.path() / "company" / "product";
    EXPECT_TRUE(manager.SavePlayers(nested.string() + "/"));
    EXPECT_EQ(ReadFile(nested / "players.xml"), Golden());

    // A plain file holds the name of the wanted folder, so the folder cannot be created.
    WriteFile(settings.path() / "plain", "a file, not a folder");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(manager.SavePlayers((settings.path() / "plain").string() + "/"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("not saved"), std::string::npos);

    // A folder now has the name of the temporary file, so that file cannot be opened. The earlier
    // saves went elsewhere, so players.xml must still not exist at the end.
    fs::create_directories(settings.path() / "players.xml.tmp");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(manager.SavePlayers(Folder()));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot open"), std::string::npos);
    EXPECT_FALSE(fs::exists(File()));
}

TEST(PlayerManager, SelectsAddsAndRemovesProfilesByName) {
    ZCPlayerManager manager;
    RecordingPlayerDelegate delegate;
    manager.SetDelegate(&delegate);
    EXPECT_TRUE(manager.AddPlayer(EmptyProfile()));
    // A name may occur once; the second profile is refused.
    EXPECT_FALSE(manager.AddPlayer(EmptyProfile()));
    EXPECT_TRUE(manager.AddPlayer(SmallProfile()));
    // Names are compared with case. The call list below shows that neither adding a profile nor
    // this failed selection reached the delegate.
    EXPECT_FALSE(manager.SelectPlayer(L"bo"));
    EXPECT_TRUE(manager.SetCurrentPlayer(manager.FindPlayer(L"Bo")));
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"selected Bo"}));

    EXPECT_TRUE(manager.RemovePlayer(L"Bo"));
    // Removing the current profile leaves none current; no other profile takes its place, and the
    // delegate gets no call, so the count below is still 1.
    EXPECT_EQ(manager.GetCurrentPlayer(), nullptr);
    EXPECT_FALSE(manager.RemovePlayer(L"Bo"));
    EXPECT_EQ(manager.GetPlayerNames(), (std::vector<std::wstring>{L"Zo\u00eb"}));
    EXPECT_EQ(delegate.calls.size(), 1u);
    manager.Destroy();
    EXPECT_TRUE(manager.Players().empty());
}

}  // namespace
