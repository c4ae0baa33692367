// The ad-network registry, the game's ad triggers and the ad reward.
#include <gtest/gtest.h>

#include <algorithm>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "game/gameplay/ShuffleRandom.h"
#include "game/shell/AdTriggers.h"
#include "game/shell/ZCAdWrapperRegistry.h"
#include "game/shell/gcPlayer.h"
#include "tests/game/shell/ShellFixtures.h"

namespace {

using namespace shell_testing;
using Log = std::vector<std::string>;
using Registry = ZCAdWrapperRegistry;

// The ad file's element "ad" with one entry per name.
pugi::xml_document AdFile(const std::vector<std::string>& entries) {
    // Entries go in as raw XML, so an empty string makes a network element without a name. Nodes
    // taken from the document are handles into it, so the caller keeps the document while it uses
    // them.
    std::string text = "<ads><ad>";
    for (const std::string& entry : entries) text += "<network>" + entry + "</network>";
    text += "</ad></ads>";
    pugi::xml_document document;
    document.load_string(text.c_str());
    return document;
}

std::string Named(const std::string& name) {
    return R"(<p key="name" value=")" + name + R"("/>)";
}

// Known names map to 0 through 11 and everything else to 13. Another case, a trailing blank, a
// longer name and an empty one all count as unknown.
TEST(AdRegistryTest, NetworkNamesAreComparedExactly) {
    const std::vector<std::pair<const char*, int32_t>> cases = {
        {"iad", 0},      {"iad_fs", 1},    {"admob", 2},  {"chartboost", 3},      {"adbuddiz", 4},
        {"adcolony", 5}, {"gamehouse", 6}, {"flurry", 7}, {"millennialmedia", 8}, {"sponsorpay", 9},
        {"tapjoy", 10},  {"unityads", 11}, {"AdMob", 13}, {"admob ", 13},         {"", 13},
        {"iad_fs2", 13},
    };
    for (const auto& [name, id] : cases) EXPECT_EQ(Registry::NetworkIdFromName(name), id) << name;
}

// The desktop's wrapper refuses every network: nothing is registered, and no trigger asks
// anything of anyone.
TEST(AdRegistryTest, TheDesktopRegistersNoNetworkAndRequestsNoAdvertisement) {
    // No wrapper factory is set, so the registry uses the platform's own.
    Registry registry;
    std::vector<std::string> entries;
    for (const char* name :
         {"iad", "iad_fs", "admob", "chartboost", "adbuddiz", "adcolony", "gamehouse", "flurry",
          "millennialmedia", "sponsorpay", "tapjoy", "unityads"})
        entries.push_back(Named(name));
    const pugi::xml_document file = AdFile(entries);
    // The result says that the element was read, not that a network was accepted: it is true with
    // a count of zero.
    EXPECT_TRUE(registry.Load(file.document_element().child("ad")));
    EXPECT_EQ(registry.Count(), 0u);

    AdTriggers triggers(registry);
    // Signed in and free, so nothing but the missing networks can hold the requests back.
    triggers.SetSignedIn(true);
    for (const char* trigger : {"start_game", "focus_lost", "finish_window"})
        triggers.ShowAd(trigger, true);
    for (int platform : {0, 1, 2}) triggers.ShowBanners(platform);
    triggers.NotifyAdColony();
    EXPECT_TRUE(triggers.AdQueue().empty());
    EXPECT_TRUE(triggers.BannerQueue().empty());
}

TEST(AdRegistryTest, OnlyKnownNewNetworksWhoseWrapperAcceptsThemAreRegistered) {
    Registry registry;
    Log log;
    UseRecordingWrappers(registry, log);
    const pugi::xml_document file = AdFile({
        Named("admob") + R"(<p key="id" value="1"/>)",
        Named("admob"),
        Named("nonsense"),
        Named("tapjoy") + R"(<p key="refuse" value="true"/>)",
        "",
        Named("chartboost"),
    });
    EXPECT_TRUE(registry.Load(file.document_element().child("ad")));
    // Of the six entries three reach a wrapper: the second admob, the unknown name and the
    // nameless entry are dropped before that. tapjoy is initialised but refuses, which leaves two
    // registered.
    EXPECT_EQ(log, (Log{"2 init", "10 init", "3 init"}));
    EXPECT_EQ(registry.Count(), 2u);
    EXPECT_NE(registry.Find(Registry::kAdmob), nullptr);
    EXPECT_NE(registry.Find(Registry::kChartboost), nullptr);
    EXPECT_EQ(registry.Find(Registry::kTapjoy), nullptr);
    EXPECT_FALSE(registry.Add(NetworkSettings("chartboost")));
    // A refusal leaves no trace, so the same network can be added later, while chartboost is
    // turned away as a duplicate.
    EXPECT_TRUE(registry.Add(NetworkSettings("tapjoy")));
}

// The wrappers write one line for each call, beginning with the network's id, and the tests read
// the order of calls from that log. The triggers are built on the registry, so it has to be
// declared before them.
class AdTriggersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The networks are queued in shuffled order; the reset makes that order repeat in every
        // run.
        gameplay::ResetShuffleRandomForTesting();
        UseRecordingWrappers(registry, log);
    }
    void Register(std::initializer_list<const char*> names) {
        for (const char* name : names) ASSERT_TRUE(registry.Add(NetworkSettings(name))) << name;
        // Adding a network logs its initialisation, which would otherwise stand before the calls
        // under test.
        log.clear();
    }
    // The ids asked for an interstitial, in order.
    std::vector<std::string> Requests() const {
        // A line reads like "3 request 2 start_game": the network, the kind of request and the
        // trigger. Banner requests carry a 0 in place of the 2 and are left out.
        std::vector<std::string> requests;
        for (const std::string& line : log)
            if (line.find(" request 2 ") != std::string::npos) requests.push_back(line);
        return requests;
    }

    Registry registry;
    Log log;
    AdTriggers triggers{registry};
};

// Both triggers would queue networks in a free edition, so the missing sign-in is all that stops
// them.
TEST_F(AdTriggersTest, NothingIsAskedBeforeTheSignIn) {
    Register({"chartboost", "admob", "iad_fs"});
    triggers.ShowAd("start_game", true);
    triggers.ShowAd("focus_lost", true);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(triggers.AdQueue().empty());
}

// The first trigger queues three and uses one at once, leaving two; the second and third use those
// up without refilling the queue.
TEST_F(AdTriggersTest, AFreeEditionQueuesThreeNetworksAndUsesOneAtEachTrigger) {
    Register({"chartboost", "admob", "iad_fs"});
    triggers.SetSignedIn(true);
    triggers.ShowAd("focus_lost", true);
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(triggers.AdQueue().size(), 2u);
    triggers.ShowAd("finish_window", false);  // what is left is used in any edition
    triggers.ShowAd("from_game_to_menu", true);
    EXPECT_TRUE(triggers.AdQueue().empty());
    // Each of the three got one request, with the trigger as its text.
    std::vector<std::string> asked = Requests();
    ASSERT_EQ(asked.size(), 3u);
    // The order is shuffled, so the ids are compared after sorting: 1 is iad_fs, 2 is admob and 3
    // is chartboost.
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked[0].substr(0, 2), "1 ");
    EXPECT_EQ(asked[1].substr(0, 2), "2 ");
    EXPECT_EQ(asked[2].substr(0, 2), "3 ");
    EXPECT_NE(Requests()[0].find("focus_lost"), std::string::npos);
}

TEST_F(AdTriggersTest, WithoutFreeOnlyTheStartOfTheGameQueuesANetwork) {
    Register({"chartboost", "admob", "iad_fs"});
    triggers.SetSignedIn(true);
    triggers.ShowAd("focus_lost", false);
    EXPECT_TRUE(log.empty());
    triggers.ShowAd("start_game", false);
    // Three networks are registered, but a single one is queued and used at once. Which one it is
    // rests on the shuffle reset in SetUp.
    EXPECT_EQ(log, (Log{"3 request 2 start_game"}));
    EXPECT_TRUE(triggers.AdQueue().empty());
}

// No sign-in is made here: banners do not wait for it as the ad triggers do. Each call first hides
// both banner networks and then asks one.
TEST_F(AdTriggersTest, BannersComeFromAdmobAndOnPlatformTwoFromIad) {
    Register({"admob", "iad", "adcolony"});
    triggers.ShowBanners(0);
    EXPECT_EQ(log, (Log{"2 hide 0", "0 hide 0", "2 request 0"}));
    EXPECT_TRUE(triggers.BannerQueue().empty());
    // Platform 2 puts iad last, so it is asked first; admob waits for the next time.
    log.clear();
    triggers.ShowBanners(2);
    EXPECT_EQ(log, (Log{"2 hide 0", "0 hide 0", "0 request 0"}));
    log.clear();
    // The admob left over from the last call is used before the queue is filled again; a refill
    // would have asked iad once more.
    triggers.ShowBanners(2);
    EXPECT_EQ(log, (Log{"2 hide 0", "0 hide 0", "2 request 0"}));

    log.clear();
    triggers.NotifyAdColony();
    EXPECT_EQ(log, (Log{"5 notify "}));
}

// iad would be asked first on platform 2. As it is not registered, the same call drops it and goes
// on to admob, so the player does not miss a banner.
TEST_F(AdTriggersTest, AnUnregisteredIadIsDroppedFromTheBannerQueue) {
    Register({"admob"});
    triggers.ShowBanners(2);
    EXPECT_EQ(log, (Log{"2 hide 0", "2 request 0"}));
    EXPECT_TRUE(triggers.BannerQueue().empty());
}

TEST_F(AdTriggersTest, BannersHideOnBothBannerNetworks) {
    Register({"iad", "admob"});
    triggers.HideBanners();
    // admob is hidden first although iad was registered first, so the order does not come from the
    // registration.
    EXPECT_EQ(log, (Log{"2 hide 0", "0 hide 0"}));
}

TEST(AdRewardTest, OnlyAPositiveBoundedAmountIsPaid) {
    struct Case {
        int32_t amount;
        bool paid;
    };
    for (const Case& c :
         {Case{-50, false}, Case{0, false}, Case{1, true}, Case{50, true}, Case{kMaxAdReward, true},
          Case{kMaxAdReward + 1, false}, Case{INT32_MAX, false}, Case{INT32_MIN, false}}) {
        // A new player with 100 coins for each case keeps the sums apart: a reward of 50 must give
        // 150, a refused one must leave 100.
        gcPlayer player;
        player.AddStat("money", 100);
        testing::internal::CaptureStderr();
        EXPECT_EQ(AddAdReward(&player, c.amount), c.paid) << c.amount;
        const std::string said = testing::internal::GetCapturedStderr();
        // The sum is worked out just for paid amounts, since 100 added to INT32_MAX would
        // overflow.
        EXPECT_EQ(player.statistics.GetInt("money"), c.paid ? 100 + c.amount : 100) << c.amount;
        // A refusal has to leave a message on the error output and a payment must not.
        EXPECT_EQ(said.empty(), c.paid) << c.amount;
    }
    EXPECT_FALSE(AddAdReward(nullptr, 50));
}

}  // namespace
