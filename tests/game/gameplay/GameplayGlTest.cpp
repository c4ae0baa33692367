// A shipped level as the level controller draws it, headless on real GL: mid-play with a hint
// on its way and a bonus coin flying with its trail, the coin turned into its amount, and the
// win sweep over the solved picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/gameplay/LevelConfirmations.h"
#include "tests/game/gameplay/GameplayRig.h"
#include "tests/support/GlTestFixture.h"
#include "tests/support/ShippedArt.h"
#include "tests/support/WindowKit.h"

namespace gameplay_testing {
namespace {

constexpr uint32_t kGold = 0xfff4b942;

class GameplayGlTest : public testkit::GlTestFixture {
protected:
    void SetUp() override {
        GlTestFixture::SetUp();
        rig = std::make_unique<GameplayRig>();
        ASSERT_TRUE(rig->ready);
        ASSERT_TRUE(rig->Start(rig->ShippedLevel("pack_03", "lvl02.xml")));
    }
    void TearDown() override {
        rig.reset();
        GlTestFixture::TearDown();
    }

    testkit::FrameImage Capture(const std::string& name) {
        BeginFrame(0xff444444);
        rig->Level().Render();
        return CaptureFrame(name);
    }
    // Opens every filled cell of the rows, one stroke per run.
    void FillRows(int first, int last) {
        gcProcess& board = rig->Board();
        for (int row = first; row <= last; ++row)
            for (int column = 0; column < board.Columns(); ++column) {
                gcElement* cell = board.CellAt(column, row);
                if (cell->type == GEElement::Square && !cell->opened)
                    rig->Stroke({column, row}, {column, row}, GEElement::Square);
            }
    }
    // The first filled cell not yet opened, from the bottom row up.
    gcElement* LastClosedFilled() {
        gcProcess& board = rig->Board();
        for (int row = board.Rows() - 1; row >= 0; --row)
            for (int column = board.Columns() - 1; column >= 0; --column) {
                gcElement* cell = board.CellAt(column, row);
                if (cell->type == GEElement::Square && !cell->opened) return cell;
            }
        return nullptr;
    }

    std::unique_ptr<GameplayRig> rig;
};

TEST_F(GameplayGlTest, AHintOnItsWayAndABonusCoinInFlight) {
    FillRows(0, 3);
    rig->Stroke({0, 9}, {2, 9}, GEElement::Cross);
    gcElement* bonus = LastClosedFilled();
    ASSERT_NE(bonus, nullptr);
    rig->Level().ExecuteCommandString("process::make_bonus::" + std::to_string(bonus->column) +
                                      " " + std::to_string(bonus->row));
    rig->Stroke({bonus->column, bonus->row}, {bonus->column, bonus->row}, GEElement::Square);
    rig->Run(4);
    // The hint button pressed: it slides out, and the hint sets off when it is gone.
    rig->MoveTo({948, 420});
    rig->Press(1);
    rig->Release(1);
    for (int i = 0; i < 40 && !rig->Level().IsHintFlying(); ++i) rig->Run(1);
    rig->Run(8);
    ASSERT_TRUE(rig->Level().IsHintFlying());
    ASSERT_EQ(rig->Level().LiveBonusCoins().Count(), 1u);
    const ZAR::G_ANIMATION* hint = rig->Level().Settings().FindAnimation("hint");
    const ZAR::G_ANIMATION& coin = rig->Level().LiveBonusCoins().At(0)->coinAnimation;
    const int hintX = int(hint->transform->posX), hintY = int(hint->transform->posY);
    const int coinX = int(coin.transform->posX), coinY = int(coin.transform->posY);
    const testkit::FrameImage frame = Capture("gameplay_hint_and_bonus_coin");
    EXPECT_GT(testkit::CountNear(frame, hintX - 20, hintY - 20, hintX + 20, hintY + 20, kGold, 60),
              40)
        << "the hint at " << hintX << " " << hintY;
    EXPECT_GT(testkit::CountNear(frame, coinX - 16, coinY - 16, coinX + 16, coinY + 16, kGold, 60),
              40)
        << "the coin at " << coinX << " " << coinY;
    EndFrame();

    const GG_EFFECT_BONUS* flying = rig->Level().LiveBonusCoins().At(0);
    for (int i = 0; i < 200 && !flying->textMode; ++i) rig->Run(1);
    rig->Run(4);
    ASSERT_EQ(rig->Level().LiveBonusCoins().Count(), 1u);
    const testkit::FrameImage text = Capture("gameplay_bonus_amount");
    // The gold-dark amount, fading into the background.
    EXPECT_GT(testkit::CountNear(text, 826, 80, 866, 118, 0xffc98b1c, 72), 20) << "+5";
    EndFrame();
}

TEST_F(GameplayGlTest, TheWinSweep) {
    FillRows(0, rig->Board().Rows() - 1);
    ASSERT_TRUE(rig->Level().IsEnded());
    rig->Run(14);
    const testkit::FrameImage frame = Capture("gameplay_win_sweep");
    EXPECT_FALSE(rig->Board().effectBots.IsEmpty()) << "the sweep is under way";
    EndFrame();
}

// The level lost by its errors, and the question after it over the dimmed level, through the
// real window manager and the shipped window.
TEST_F(GameplayGlTest, TheQuestionAfterALoss) {
    rig->services.items["error"] = 3;
    rig->Level().ExecuteCommandString("buy::error");
    FillRows(0, 2);
    gcProcess& board = rig->Board();
    for (int row = 9, wrong = 0; wrong < 3; --row)
        for (int column = 0; column < board.Columns() && wrong < 3; ++column)
            if (board.CellAt(column, row)->type == GEElement::Square) {
                rig->Stroke({column, row}, {column, row}, GEElement::Cross);
                ++wrong;
            }
    ASSERT_TRUE(rig->Level().IsEnded());
    rig->Run(20);

    testkit::ShippedWindows windows;
    LevelConfirmations confirmations(&windows.manager);
    bool shown = false;
    ASSERT_TRUE(confirmations.Ask("Confirm_SecondChance", 0.5f, [&] { shown = true; }, {}));
    for (int i = 0; i < 60 && !shown; ++i) windows.manager.Update();
    ASSERT_TRUE(shown);
    for (int i = 0; i < 5; ++i) windows.manager.Update();
    BeginFrame(0xff444444);
    rig->Level().Render();
    windows.manager.Render();
    const testkit::FrameImage frame = CaptureFrame("gameplay_second_chance");
    // The panel's paper in the middle, the restart button teal.
    EXPECT_LE(testkit::ColourDistance(frame.Argb(512, 300), 0xfffbf6ea), 16);
    EXPECT_LE(testkit::ColourDistance(frame.Argb(512 - 115, 384 + 62 + 10), 0xff2fa39a), 40);
    EndFrame();
}

}  // namespace
}  // namespace gameplay_testing
