// The trophy pop-up over the shipped game: the newest pending trophy first, its texts drawn as
// they stand, the bonus line from its kept format, and the pause it holds over a level.
#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/ZC_FONT.h"
#include "engine/gui/ZC_GUI_IMAGE.h"
#include "engine/gui/ZC_GUI_WLABEL.h"
#include "game/screens/gcWindow_TrophyGet.h"
#include "game/shell/G_TROPHY.h"
#include "tests/game/screens/LoadedGame.h"

namespace {

using screen_testing::LoadedGameTest;

// The tests run in the fully loaded game: AddTrophy puts a trophy among the pending ones, and each
// showing takes one from there and sets the texts that the tests read.
class TrophyPopUpTest : public LoadedGameTest {
protected:
    void SetUp() override { ASSERT_TRUE(game.ready); }
    gcWindow_TrophyGet& PopUp() { return game.Window<gcWindow_TrophyGet>("Trophy_Get"); }
    // Trophies are found by the text key that is their name: hints01 becomes
    // achievements_txt_hints01_name.
    ZAR::G_TROPHY* Trophy(const std::string& id) {
        return game.Runtime().trophyList.FindByName("achievements_txt_" + id + "_name");
    }
    std::wstring Bonus() {
        auto* label = dynamic_cast<ZAR::ZC_GUI_WLABEL*>(
            PopUp().Root()->FindById(gcWindow_TrophyGet::kBonusLabel));
        // A missing label then fails as a readable mismatch in the comparison instead of a null
        // dereference.
        return label ? label->Text() : L"<no label>";
    }
    // The window goes through the manager's queue, so it has to settle before it is the active
    // one.
    void ShowNext() {
        game.Windows().Enqueue("Trophy_Get");
        game.Settle();
        ASSERT_TRUE(game.IsActive("Trophy_Get"));
    }
};

}  // namespace

// hints01 is added first and stars01 second, so the 50 coins must come before the 20.
TEST_F(TrophyPopUpTest, TrophiesQueuedTogetherShowNewestFirstEachWithItsBonus) {
    PopUp().AddTrophy(Trophy("hints01"));   // 20 coins
    PopUp().AddTrophy(Trophy("stars01"));   // 50 coins
    ShowNext();
    EXPECT_EQ(PopUp().Title(), L"Star collector");
    EXPECT_EQ(PopUp().Description(), L"Earn three stars on 12 levels");
    EXPECT_EQ(Bonus(), L"Bonus: 50 coins");
    auto* icon = dynamic_cast<ZAR::ZC_GUI_IMAGE*>(PopUp().Root()->FindById(gcWindow_TrophyGet::kIcon));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->animation.TextureName(), "trophy_stars01_open.png");
    EXPECT_TRUE(icon->animation.HasRealTexture());

    game.Click("Trophy_Get", gcWindow_TrophyGet::kCloseButton);
    game.Settle();
    ShowNext();
    EXPECT_EQ(PopUp().Title(), L"Helping hand");
    EXPECT_EQ(Bonus(), L"Bonus: 20 coins");
    // The format must keep its %d after two showings. Had the finished text taken its place, the
    // second showing would still say 50.
    EXPECT_EQ(PopUp().BonusFormat().Format(), L"Bonus: %d coins");
    EXPECT_TRUE(PopUp().Pending().empty());

    // Nothing left: the window shows what it showed.
    game.Close("Trophy_Get");
    // Showing with nothing pending must neither fail nor empty the texts.
    ShowNext();
    EXPECT_EQ(PopUp().Title(), L"Helping hand");
}

TEST_F(TrophyPopUpTest, ItsTextsAreDrawnAsTheyStand) {
    ZAR::G_TROPHY odd;
    // The per cent signs would be read as placeholders if either text were used as a format.
    odd.name = "100% of %s";  // not a key: shown as it stands
    odd.desc = "%d in a row";
    PopUp().AddTrophy(&odd);
    ShowNext();
    ASSERT_EQ(PopUp().Title(), L"100% of %s");
    int drawn = 0;
    for (const auto& draw : device.Record([&] { PopUp().OnAfterRender(); }))
        drawn += draw.vertexCount;
    ZAR::ZC_FONT* title = PopUp().TitleStyle().font;
    ZAR::ZC_FONT* description = PopUp().DescriptionStyle().font;
    ASSERT_NE(title, nullptr);
    ASSERT_NE(description, nullptr);
    const int quads = title->LayoutQuads(PopUp().Title()) + description->LayoutQuads(PopUp().Description());
    // Without a lower bound the next check would also pass if nothing were laid out and nothing
    // drawn.
    EXPECT_GT(quads, 12);
    // Each glyph is a quad of four vertices, so the count also shows that nothing else is drawn in
    // this step.
    EXPECT_EQ(drawn, 4 * quads);
}

// The window is shown twice over the same running level, first without a trophy and then with one,
// because the pause belongs to the trophy and not to the window.
TEST_F(TrophyPopUpTest, ItPausesARunningLevelWhileItShows) {
    ASSERT_TRUE(game.StartLevel("pack_01.lvl02"));
    game.Close("GP_Start");
    ASSERT_FALSE(game.Game().Gameplay().IsPaused());
    ShowNext();
    EXPECT_FALSE(game.Game().Gameplay().IsPaused()) << "no trophy, no pause";
    game.Close("Trophy_Get");

    PopUp().AddTrophy(Trophy("intime01"));
    ShowNext();
    EXPECT_TRUE(game.Game().Gameplay().IsPaused());
    game.Click("Trophy_Get", gcWindow_TrophyGet::kCloseButton);
    // The click just starts the hide; the level may not run on beneath a window that is still
    // visible.
    EXPECT_TRUE(game.Game().Gameplay().IsPaused()) << "until it has gone";
    game.Settle();
    EXPECT_FALSE(game.IsActive("Trophy_Get"));
    EXPECT_FALSE(game.Game().Gameplay().IsPaused());
}
