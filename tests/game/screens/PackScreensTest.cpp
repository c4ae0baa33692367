// The pack screen and the tutorial pack screen over the shipped game: the cells' states and
// counts, what a click on a pack does in each state and edition, buying a locked pack, and who
// owns the grids when the screens go.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/gui/ZCWindow_Confirm.h"
#include "engine/gui/ZC_GUI_OBJECT.h"
#include "engine/gui/ZC_GUI_WLABEL.h"
#include "game/screens/gcWindow_Level.h"
#include "game/screens/gcWindow_Pack.h"
#include "game/screens/gcWindow_PackTutorial.h"
#include "tests/game/screens/ScreenScene.h"
#include "tests/support/RecordingDevice.h"

namespace {

namespace fs = std::filesystem;
using screens_testing::ShippedGameScene;

// The cell stores the widget's id under a property, so the lookup goes from key to id and then
// from id to widget in the cell's tree. A widget that is not there gives false, the same as a
// hidden one.
bool Shows(const ZAR::ZCPagesItem& cell, const char* key) {
    const ZAR::ZC_GUI_OBJECT* widget = cell.Root()->FindById(cell.properties.GetInt(key));
    return widget && widget->visible;
}

std::string LabelText(const ZAR::ZCPagesItem& cell, const char* key) {
    auto* label =
        dynamic_cast<ZAR::ZC_GUI_WLABEL*>(cell.Root()->FindById(cell.properties.GetInt(key)));
    return label ? std::string(label->Text().begin(), label->Text().end()) : "<none>";
}

// Gives "<not shown>" when no active window has that name, when it is not a confirmation, or when
// it has no label, so the result can be compared without a null check.
std::string QuestionText(ZAR::ZCWindowManager& windows, const std::string& name) {
    auto* confirm = dynamic_cast<ZAR::ZCWindow_Confirm*>(windows.FindActiveWindow(name));
    if (!confirm || !confirm->Label()) return "<not shown>";
    const std::wstring& text = confirm->Label()->Text();
    return std::string(text.begin(), text.end());
}

// The members are built in the order they are declared: the recording device before the scene that
// loads the game, and the scene before `packs`, which is looked up in its windows. `packs` is
// borrowed and dangles once the windows are destroyed.
class PackScreenTest : public ::testing::Test {
protected:
    ZCPackManager::Group& Regular() { return scene.Packs().GetGroup(ZCPack::kRegularGroup); }

    testkit::RecordingDevice device;
    ShippedGameScene scene;
    gcWindow_Pack* packs = scene.Screen<gcWindow_Pack>("Packs");
};

}  // namespace

TEST_F(PackScreenTest, CellsShowTheirStateCountsAndTheMarkerBeforeTheFirstClosedPack) {
    ASSERT_EQ(Regular().size(), 8u);
    ASSERT_EQ(packs->Grid().Items().size(), 8u) << "the regular packs, in order";
    EXPECT_EQ(packs->Grid().Items()[0], &Regular()[0]);

    struct Case {
        const char* what;
        std::vector<bool> open;  // the first packs; the rest are closed
        int marker;              // -1: none
    };
    // The marker belongs to the pack just before the first closed one, with 0 as the lowest index.
    // For open, open, closed the first closed index is 2, so the marker is at 1. For open, closed,
    // open it is 1, so the marker is at 0 and the open third pack does not count. With all eight
    // open there is no marker.
    const Case cases[] = {
        {"open, open, closed", {true, true}, 1},
        {"all closed", {}, 0},
        {"open, closed, open", {true, false, true}, 0},
        {"all open", std::vector<bool>(8, true), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one scene, so the open flags of the row before have to be cleared before
        // this row sets its own.
        scene.CloseEverything();
        for (size_t i = 0; i < c.open.size(); ++i) Regular()[i].SetOpen(c.open[i]);
        // Seven stars in the first pack's twelve levels.
        for (int level : {0, 1, 2})
            Regular()[0].Levels()[level]->properties.SetUnsigned("stars", 2);
        // Three levels with 2 stars and one with 1 make 7, and twelve levels at 3 stars make 36,
        // hence "7/36" below.
        Regular()[0].Levels()[5]->properties.SetUnsigned("stars", 1);
        packs->Refresh();
        for (size_t i = 0; i < Regular().size(); ++i) {
            SCOPED_TRACE(Regular()[i].Name());
            const ZCPack& pack = Regular()[i];
            // The index is cast to int so that the comparison with a marker of -1 stays signed; -1
            // equals no index, so the marker must then be hidden in all the cells.
            EXPECT_EQ(Shows(pack, "gui_active"), static_cast<int>(i) == c.marker);
            EXPECT_EQ(Shows(pack, "gui_open"), pack.IsOpen());
            EXPECT_EQ(Shows(pack, "gui_close"), !pack.IsOpen());
            if (pack.IsOpen())
                EXPECT_EQ(LabelText(pack, "gui_score"), i == 0 ? "7/36" : "0/36");
            else
                EXPECT_EQ(LabelText(pack, "gui_required"),
                          pack.properties.GetString("condition_to_pass"));
        }
    }
    // A show refreshes the cells too.
    Regular()[0].SetOpen(true);
    scene.Windows().Show("Packs", true);
    EXPECT_EQ(LabelText(Regular()[0], "gui_score"), "7/36");
    EXPECT_TRUE(scene.IsActive("Pack_Title")) << "the title comes with the screen";
}

TEST(PackClickTest, AnOpenPackIsEnteredAClosedOneAnswersALockedOneIsOffered) {
    enum Outcome { kLevels, kClosedMessage, kBuyQuestion };
    struct Case {
        const char* what;
        bool free, open, locked;
        Outcome outcome;
    };
    // With "free" off the lock is judged before the open flag, so an open but locked pack still
    // gets the purchase question. With "free" on the lock is ignored and the open flag alone
    // decides.
    const Case cases[] = {
        {"open", false, true, false, kLevels},
        {"closed", false, false, false, kClosedMessage},
        {"open but locked", false, true, true, kBuyQuestion},
        {"closed and locked", false, false, true, kBuyQuestion},
        {"free: open, the lock does not apply", true, true, true, kLevels},
        {"free: closed, the lock does not apply", true, false, true, kClosedMessage},
    };
    // Each row gets a new device and game, since a click may leave a window up, hide the pack
    // screen or change the current pack, which the next row would otherwise see.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testkit::RecordingDevice device;
        ShippedGameScene scene;
        scene.app.Edition().SetBool("free", c.free);
        auto* packs = scene.Screen<gcWindow_Pack>("Packs");
        scene.Game().StartGame();
        scene.Frames(2);
        // Index 2 is the third regular pack, which the data names "pack_03" and prices at 300;
        // both values are expected below.
        ZCPack& pack = scene.Pack(ZCPack::kRegularGroup, 2);
        pack.SetOpen(c.open);
        pack.SetLocked(c.locked);

        packs->OnItemClicked(&pack);
        EXPECT_EQ(packs->PackName(), "pack_03");
        // Comparing with `c.outcome == ...` checks both directions: the expected window must be up
        // and the other two must not be. PackName is set in all three outcomes, while the current
        // pack changes only when the pack is entered.
        EXPECT_EQ(scene.Packs().GetCurrentPack() == &pack, c.outcome == kLevels);
        EXPECT_EQ(packs->IsHiding(), c.outcome == kLevels);
        EXPECT_EQ(scene.IsActive("Levels"), c.outcome == kLevels);
        EXPECT_EQ(scene.IsActive("confirm_pack_is_close"), c.outcome == kClosedMessage);
        EXPECT_EQ(scene.IsActive("confirm_pack_buy"), c.outcome == kBuyQuestion);
        if (c.outcome == kBuyQuestion) {
            EXPECT_EQ(QuestionText(scene.Windows(), "confirm_pack_buy"),
                      "Open it now for 300 coins?");
        }
    }
}

TEST_F(PackScreenTest, BuyingWithTheExactPriceOpensThePackAndItsFirstLevelAndSaves) {
    ZCPack& third = Regular()[2];
    ASSERT_EQ(third.properties.GetInt("price"), 300);
    ASSERT_TRUE(third.IsLocked());
    ASSERT_FALSE(third.IsOpen());
    scene.Player()->statistics.SetInt("money", 300);
    const fs::path players = fs::path(scene.app.GetSettingsFolder()) / "players.xml";
    // Removed so that its presence after the purchase proves that the purchase wrote it.
    fs::remove(players);
    scene.Windows().Show("Packs", true);

    // Answers the open question and runs ten frames of 0.1 s, so that it can go before the next
    // click asks again. A failed ASSERT in a lambda leaves the lambda, not the test.
    auto answer = [&](int32_t button) {
        auto* question = dynamic_cast<ZAR::ZCWindow_Confirm*>(
            scene.Windows().FindActiveWindow(gcWindow_Pack::kBuyQuestion));
        ASSERT_NE(question, nullptr);
        question->OnButton(button);
        scene.Frames(10);
    };
    // "No" and the close button change nothing (there is no offer wall on the desktop).
    for (int32_t button : {ZAR::ZCWindow_Confirm::kNoId, ZAR::ZCWindow_Confirm::kCancelId}) {
        packs->OnItemClicked(&third);
        answer(button);
        EXPECT_TRUE(third.IsLocked());
        EXPECT_EQ(scene.Player()->statistics.GetInt("money"), 300);
    }

    packs->OnItemClicked(&third);
    answer(ZAR::ZCWindow_Confirm::kYesId);
    EXPECT_EQ(scene.Player()->statistics.GetInt("money"), 0);
    EXPECT_FALSE(third.IsLocked());
    EXPECT_TRUE(third.IsOpen());
    EXPECT_TRUE(third.GetFirstLevel().IsOpen());
    EXPECT_FALSE(third.Levels()[1]->IsOpen());
    EXPECT_TRUE(Shows(third, "gui_open")) << "the screen is refreshed";
    EXPECT_EQ(LabelText(third, "gui_score"), "0/36");
    EXPECT_TRUE(fs::exists(players)) << "the purchase is saved";
    EXPECT_FALSE(scene.IsActive(gcWindow_Pack::kNoMoney));

    // One coin short of the next pack: told so, and nothing changes.
    ZCPack& fourth = Regular()[3];
    // The price less one coin is the nearest amount that must be refused, as the exact price was
    // accepted above.
    scene.Player()->statistics.SetInt("money", fourth.properties.GetInt("price") - 1);
    packs->OnItemClicked(&fourth);
    answer(ZAR::ZCWindow_Confirm::kYesId);
    EXPECT_TRUE(scene.IsActive(gcWindow_Pack::kNoMoney));
    EXPECT_TRUE(fourth.IsLocked());
    EXPECT_FALSE(fourth.IsOpen());
    EXPECT_EQ(scene.Player()->statistics.GetInt("money"), fourth.properties.GetInt("price") - 1);
}

TEST_F(PackScreenTest, TheScreensGoAndThePacksWithTheirGridsStay) {
    // The level screen borrows the first pack's grid while it shows.
    scene.Packs().SetCurrentPack(&Regular()[0]);
    scene.Game().ShowLevels(true);
    auto* levels = scene.Screen<gcWindow_Level>("Levels");
    // The pointers are equal, so the screen works on the pack's own grid and not on a copy. That
    // makes the destruction below a test of ownership: a screen that deleted its grid would take
    // the pack's with it.
    ASSERT_EQ(levels->Grid(), &Regular()[0].LevelGrid());
    const size_t listeners = scene.Runtime().eventHub.Listeners().size();

    scene.Windows().DestroyAllWindows();
    for (ZCPack& pack : Regular()) {
        EXPECT_EQ(pack.transform.parent, nullptr) << "no pointer into the pack screen's grid";
        EXPECT_EQ(pack.LevelGrid().Items().size(), 12u);
    }
    for (ZCPack& pack : scene.Packs().GetGroup(ZCPack::kTutorialGroup))
        EXPECT_EQ(pack.transform.parent, nullptr);
    EXPECT_EQ(Regular()[0].LevelGrid().Items()[0], Regular()[0].Levels()[0]);
    // The trophy cells and the windows that listen (the money bar, the shop) leave the hub.
    EXPECT_EQ(scene.Runtime().eventHub.Listeners().size(), listeners - 21 - 2);
}

TEST(TutorialScreenTest, APackClickShowsItsLevelsAndTheTitleGoesWithTheScreen) {
    testkit::RecordingDevice device;
    ShippedGameScene scene;
    auto* tutorial = scene.Screen<gcWindow_PackTutorial>("Tutorial");
    ZCPackManager::Group& tutorials = scene.Packs().GetGroup(ZCPack::kTutorialGroup);
    ASSERT_EQ(tutorial->Grid().Items().size(), tutorials.size());
    ASSERT_FALSE(tutorials.empty());
    scene.Game().ShowTutorial();
    scene.Frames(10);
    EXPECT_TRUE(scene.IsActive("Tutorial_Title"));

    tutorial->OnItemClicked(&tutorials.front());
    EXPECT_EQ(scene.Packs().GetCurrentPack(), &tutorials.front());
    EXPECT_TRUE(scene.IsActive("Levels"));
    EXPECT_TRUE(tutorial->IsHiding());
    // The title is a window of its own, so it has to be sent away along with the screen.
    EXPECT_TRUE(scene.Windows().FindWindow("Tutorial_Title")->IsHiding());
}
