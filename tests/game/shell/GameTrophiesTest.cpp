// The game object's trophy reports and awards, and the replay of a profile's trophies.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/scene/gListener.h"
#include "game/shell/gcGame.h"
#include "tests/game/shell/ShellFixtures.h"

namespace {

using namespace shell_testing;
using Log = std::vector<std::string>;

constexpr const char* kHints = "achievements_txt_hints01_name";
constexpr const char* kCoins = "achievements_txt_currency01_name";
constexpr const char* kAll = "achievements_txt_alltrophies_name";

// Holds a set of three trophies whose bonuses, 10, 50 and 300, add up differently in every
// combination, so a money total alone tells which awards were paid.
class TrophiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(trophies.load_string(R"(<trophies>
            <trophy name="achievements_txt_hints01_name" bonus="10">
                <condition name="" value_type="uint" value="3" operator="&gt;="/></trophy>
            <trophy name="achievements_txt_currency01_name" bonus="50">
                <condition name="" value_type="uint" value="100" operator="&gt;="/></trophy>
            <trophy name="achievements_txt_alltrophies_name" bonus="300">
                <condition name="" value_type="bool" value="true" operator="=="/></trophy>
        </trophies>)"));
        ASSERT_TRUE(scene.Runtime().trophyList.LoadFromNode(trophies.document_element()));
    }
    gcGame& game() { return scene.Game(); }
    // The name must be one of the three loaded in SetUp, because the entry found is used without a
    // null check.
    bool Achieved(const std::string& name) {
        return scene.Runtime().trophyList.FindByName(name)->achieved;
    }
    gcPlayer* Player(const std::wstring& name) {
        return dynamic_cast<gcPlayer*>(scene.Runtime().playerManager.FindPlayer(name));
    }

    GameScene scene;
    pugi::xml_document trophies;
    // Declared after the scene because it is built from that scene's event hub, and members are
    // built in the order they are declared.
    TrophyEvents events{scene.Runtime().eventHub};
};

}  // namespace

TEST_F(TrophiesTest, AwardsPayAndTheLastOneBringsTheAllTrophiesAwardInTheSameCall) {
    scene.AddScreenWindow("Trophy_Get");
    gcPlayer* anna = game().CreatePlayer(L"Anna");
    ASSERT_NE(anna, nullptr);

    // 2 is just under the trophy's threshold of 3 and the next report just meets it, which pins
    // the ">=" at its boundary.
    game().ReportTrophy(kHints, 2);
    EXPECT_FALSE(Achieved(kHints));
    game().ReportTrophy(kHints, 3);
    EXPECT_EQ(anna->statistics.GetInt("money"), 10);
    EXPECT_EQ(scene.Only(":trophy " + std::string(kHints)),
              Log{"Trophy_Get:trophy " + std::string(kHints)});
    EXPECT_FALSE(Achieved(kAll));

    // The won level's reports: the coins trophy completes the set.
    anna->AddStat("money", 120);
    // Drops the hints trophy's entry, so the next look at the log sees only what the level check
    // adds.
    scene.log.clear();
    game().CheckLevelTrophies();
    EXPECT_TRUE(Achieved(kCoins));
    EXPECT_TRUE(Achieved(kAll));
    EXPECT_EQ(scene.Only(":trophy "), (Log{"Trophy_Get:trophy " + std::string(kCoins),
                                           "Trophy_Get:trophy " + std::string(kAll)}));
    EXPECT_EQ(anna->statistics.GetInt("money"), 10 + 120 + 50 + 300);
    // The hints pop-up still counts here, since nothing in the test has closed it: hints, coins
    // and all-trophies make three.
    EXPECT_EQ(scene.Windows().Queue().size(), 3u) << "one pop-up per trophy, one after another";
    EXPECT_TRUE(anna->passedTutorial) << "no tutorial pack is left to finish";

    // Nothing is paid twice.
    game().CheckLevelTrophies();
    EXPECT_EQ(anna->statistics.GetInt("money"), 480);
}

TEST_F(TrophiesTest, WithoutThePopUpTrophiesArePaidAndWithoutAPlayerNothingHappens) {
    // 9 is well over the threshold of 3, so only the missing player can hold the trophy back.
    game().ReportTrophy(kHints, 9);
    game().AwardTrophy(kCoins);
    EXPECT_FALSE(Achieved(kHints)) << "no player: no report";

    gcPlayer* anna = game().CreatePlayer(L"Anna");
    anna->AddStat("money", 200);
    game().ReportTrophy(kHints, 3);
    game().CheckLevelTrophies();
    // Had the set been completed as well, its 300 would show here and the total would be 560.
    EXPECT_EQ(anna->statistics.GetInt("money"), 200 + 10 + 50);
    EXPECT_TRUE(Achieved(kCoins));
    EXPECT_FALSE(Achieved(kAll)) << "the set is completed through the pop-up only";
    game().AwardTrophy("no_such_trophy");
    EXPECT_EQ(anna->statistics.GetInt("money"), 260);
}

TEST_F(TrophiesTest, AProfileIsReplayedOnceByNameAndANewProfileAlways) {
    gcPlayer* anna = game().CreatePlayer(L"Anna");
    // Set after the profile was made, so the replay at creation did not count it. With 5 uses
    // against a threshold of 3, any later replay would show.
    anna->statistics.SetInt("hint_use", 5);
    EXPECT_EQ(game().LastReplayedProfile(), L"Anna");
    ZCPlayerManager& players = scene.Runtime().playerManager;
    players.SelectPlayer(L"Anna");
    EXPECT_FALSE(Achieved(kHints)) << "selected again: not replayed";

    // Bea's replay, with no hints used, also takes over the last replayed name, which lets Anna be
    // replayed when she is selected again.
    game().CreatePlayer(L"Bea");
    players.SelectPlayer(L"Bea");
    EXPECT_FALSE(Achieved(kHints));
    events.names.clear();
    players.SelectPlayer(L"Anna");
    EXPECT_TRUE(Achieved(kHints));
    EXPECT_EQ(events.names, Log{kHints}) << "the trophy event fires";
    EXPECT_EQ(anna->statistics.GetInt("money"), 0) << "a replay pays nothing";

    // Anna deleted and made again: the new profile's trophies are its own.
    ASSERT_TRUE(players.RemovePlayer(L"Anna"));
    game().CreatePlayer(L"Anna");
    // The last replayed name is already Anna, so comparing names alone would skip this profile and
    // leave the old trophy achieved.
    players.SelectPlayer(L"Anna");
    EXPECT_FALSE(Achieved(kHints));

    // Every profile deleted and a new one made, perhaps where the last one lay: replayed.
    Player(L"Bea")->statistics.SetInt("hint_use", 4);
    players.SelectPlayer(L"Bea");
    // The trophy must be achieved at this point, or the final check on Cleo would pass without any
    // replay.
    ASSERT_TRUE(Achieved(kHints));
    for (const wchar_t* name : {L"Anna", L"Bea"}) ASSERT_TRUE(players.RemovePlayer(name));
    game().CreatePlayer(L"Cleo");
    // No SelectPlayer call comes before this: creating the only profile also makes it current.
    EXPECT_EQ(players.GetCurrentPlayer()->name, L"Cleo");
    EXPECT_EQ(game().LastReplayedProfile(), L"Cleo");
    EXPECT_FALSE(Achieved(kHints));
}
