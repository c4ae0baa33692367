// The offer wall over the shipped game: its empty state on the desktop, and the offers and
// rewards of networks that a platform with real networks registers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/gui/ZCWindowManager.h"
#include "engine/gui/ZC_GUI_BUTTON5.h"
#include "game/screens/ScreenWidgets.h"
#include "game/screens/gcWindow_Offerwall.h"
#include "game/shell/ZCAdWrapperRegistry.h"
#include "tests/game/screens/ShopScene.h"
#include "tests/support/RecordingDevice.h"

namespace {

using screen_testing::ShopScene;

// A network that takes any settings and writes its offer-wall calls as "<id> offerwall" and
// "<id> claim".
class OfferNetwork : public ZIAdWrapper {
public:
    // The log is held by reference, so all networks of one test write to the same list and it
    // keeps the order of calls between them; the list must outlive them.
    OfferNetwork(int32_t id, std::vector<std::string>& log) : id_(id), log_(log) {}
    bool Init(const ZAR::ZCPropertyMap&) override { return true; }
    void ShowOfferwall() override { log_.push_back(std::to_string(id_) + " offerwall"); }
    void ClaimOffer(const std::string& text) override {
        // The text follows with no space of its own, so the plain "9 claim" expected below also
        // shows that the window passes no text.
        log_.push_back(std::to_string(id_) + " claim" + text);
    }
    void Request(AdKind, const std::string&) override {}
    void Show(AdKind, const std::string&) override {}
    void Hide(AdKind, const std::string&) override {}
    void AfterAd() override {}
    void Notify(const std::string&) override {}

private:
    int32_t id_;
    std::vector<std::string>& log_;
};

class OfferwallTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running on a scene that did not load.
    void SetUp() override { ASSERT_TRUE(scene.ready); }

    ZAR::ZCWindow* Shown() {
        // The frames come before the lookup, so a show or hide just asked for can finish; a hidden
        // window then gives null.
        scene.Run(40);
        return scene.Runtime().windowManager.FindActiveWindow("Offerwall");
    }
    void Open() {
        scene.Runtime().windowManager.Show("Offerwall", false);
        ASSERT_EQ(Shown(), scene.offerwall);
    }
    bool Enabled(int32_t id) const {
        const auto* button = FindWidget<ZAR::ZC_GUI_BUTTON5>(scene.offerwall->Root(), id);
        // A missing button, or a widget of another class under that id, counts as not enabled.
        return button && button->enabled && button->State() != ZAR::ZC_GUI_BUTTON5::kDisabled;
    }
    bool EmptyNoteShown() const {
        return scene.offerwall->Root()->FindById(gcWindow_Offerwall::kEmptyId)->visible;
    }
    // Presses a button of the shown window; the window hides.
    void Press(int32_t id) {
        scene.offerwall->OnButton(id);
        EXPECT_EQ(Shown(), nullptr) << "button " << id << " closes the window";
    }

    // Declared before the scene, so the device exists when the scene is built and is still there
    // when it is destroyed.
    testkit::RecordingDevice device;
    ShopScene scene;
};

TEST_F(OfferwallTest, OnTheDesktopNothingIsOfferedAndEveryButtonCloses) {
    ASSERT_EQ(ZCAdWrapperRegistry::Instance().Count(), 0u) << "the desktop registers no network";
    Open();
    EXPECT_FALSE(Enabled(gcWindow_Offerwall::kOpenId));
    EXPECT_FALSE(Enabled(gcWindow_Offerwall::kClaimId));
    EXPECT_TRUE(EmptyNoteShown());
    for (int32_t id : {1, gcWindow_Offerwall::kOpenId, gcWindow_Offerwall::kClaimId}) {
        Open();
        Press(id);
    }
    EXPECT_TRUE(scene.offerwall->Queue().empty());
}

TEST_F(OfferwallTest, RewardsAreClaimedNewestFirstFromTheNetworksThatReportedThem) {
    // Declared before the registry, whose networks refer to it, so it is destroyed after them.
    std::vector<std::string> calls;
    ZCAdWrapperRegistry networks;
    networks.SetWrapperFactory([&calls](int32_t id, ZCAdWrapperRegistry&) {
        return std::unique_ptr<ZIAdWrapper>(std::make_unique<OfferNetwork>(id, calls));
    });
    for (const char* name : {"adcolony", "sponsorpay"}) {
        ZAR::ZCPropertyMap settings;
        settings.SetString("name", name);
        ASSERT_TRUE(networks.Add(settings)) << name;
    }
    scene.offerwall->SetAdRegistry(networks);

    Open();
    EXPECT_TRUE(Enabled(gcWindow_Offerwall::kOpenId)) << "the offer-wall network is there";
    EXPECT_FALSE(Enabled(gcWindow_Offerwall::kClaimId)) << "no reward yet";
    EXPECT_FALSE(EmptyNoteShown());
    Press(gcWindow_Offerwall::kOpenId);
    // Both networks were added, yet only number 9 is asked to show its wall.
    EXPECT_EQ(calls, std::vector<std::string>{"9 offerwall"});

    // The game's ad delegate queues what the networks report.
    scene.game->OnOfferwallResult(5);
    scene.game->OnOfferwallResult(9);
    EXPECT_EQ(scene.offerwall->Queue(), (std::vector<int32_t>{5, 9}));
    // The last press closed the window and nothing has reopened it, so a reported reward must
    // enable the claim button even while the window is hidden.
    EXPECT_TRUE(Enabled(gcWindow_Offerwall::kClaimId));
    // Drops the "9 offerwall" entry, so the comparison below sees claims alone.
    calls.clear();
    // The queue starts as {5, 9} and each claim takes its last entry: the first pass claims 9, the
    // second 5. The third finds it empty with the button disabled; Press calls the window
    // directly, so it still closes but logs nothing.
    for (int i = 0; i < 3; ++i) {
        Open();
        EXPECT_EQ(Enabled(gcWindow_Offerwall::kClaimId), i < 2);
        Press(gcWindow_Offerwall::kClaimId);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"9 claim", "5 claim"}));
    EXPECT_TRUE(scene.offerwall->Queue().empty());
}

}  // namespace
