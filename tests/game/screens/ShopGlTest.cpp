// The shop and the offer wall from the shipped files, drawn headless on real GL as the player
// sees them: in the menus, over a level, and the offer wall's empty state over the shop
// (test-output/shop_in_menus.png, shop_over_level.png, offerwall_empty.png).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/graphics/G_SPRITE.h"
#include "engine/gui/ZCWindowManager.h"
#include "engine/gui/ZC_GUI_WLABEL.h"
#include "game/screens/ScreenWidgets.h"
#include "game/screens/gcPagesItem_Shop.h"
#include "tests/game/screens/ShopScene.h"
#include "tests/support/GlTestFixture.h"
#include "tests/support/ShippedArt.h"

namespace {

using screen_testing::ShopScene;

// Bytes run alpha, red, green, blue. The tests accept a small distance from these colours rather
// than asking for equality.
constexpr uint32_t kPaper = 0xfffbf6ea;
constexpr uint32_t kGray = 0xffb9bcc6;
constexpr uint32_t kGold = 0xfff4b942;
constexpr int kCardWidth = 280;
constexpr int kCardMargin = 16;

class ShopGlTest : public testkit::GlTestFixture {
protected:
    void SetUp() override {
        // The base goes first because the scene needs a render device before it is made. A failed
        // check in SetUp keeps the test body from running on a half-loaded scene.
        GlTestFixture::SetUp();
        scene = std::make_unique<ShopScene>();
        ASSERT_TRUE(scene->ready);
    }
    void TearDown() override {
        // The sprite and the scene go before the base is torn down, since both use its GL device.
        // Left to the member destructors they would be released after it.
        backdrop.reset();
        scene.reset();
        GlTestFixture::TearDown();
    }

    // The menus' paper behind the windows.
    void UseMenuBackdrop() {
        backdrop = std::make_unique<ZAR::G_SPRITE>("loading_background.png");
        backdrop->SetHotSpot(0.0f, 0.0f, 0);
        backdrop->AcquireTexture();
    }
    testkit::FrameImage Capture(const std::string& name) {
        // The backdrop is drawn before the game so that it lies under the windows; without one the
        // gray clear colour shows. The frame is left open, so each caller ends it with EndFrame.
        BeginFrame(0xff444444);
        if (backdrop) backdrop->Draw();
        scene->game->Render();
        return CaptureFrame(name);
    }
    // Every card's texts are texts, not keys, and fit the card.
    void ExpectCardTextsFit() {
        for (ZAR::ZCPagesItem* item : scene->shop->Pages().Items()) {
            // The unchecked cast relies on the shop's grid holding nothing but shop items.
            const auto* card = static_cast<gcPagesItem_Shop*>(item);
            SCOPED_TRACE(card->ItemType());
            for (int32_t id : {gcPagesItem_Shop::kTitleId, gcPagesItem_Shop::kAnnotationId,
                               gcPagesItem_Shop::kSoldOutId}) {
                const auto* label = FindWidget<ZAR::ZC_GUI_WLABEL>(card->Root(), id);
                // A fatal check in a helper returns from the helper alone; the test that called it
                // carries on.
                ASSERT_NE(label, nullptr) << id;
                // An underscore is taken as the mark of an unresolved string key, so no card text
                // may contain one.
                EXPECT_EQ(label->Text().find(L'_'), std::wstring::npos) << "a key: " << id;
                // Splits the text at line breaks and measures each line. For "ab\ncd" the lines
                // are 0 to 2 and 3 to 5, then the position becomes 6, past the size of 5, and the
                // loop ends. The <= lets an empty text count as one empty line.
                for (size_t at = 0; at <= label->Text().size();) {
                    const size_t end = std::min(label->Text().find(L'\n', at), label->Text().size());
                    const std::wstring line = label->Text().substr(at, end - at);
                    // The room is 280 - 2 * 16 = 248, and a line of exactly 248 fails.
                    EXPECT_LT(label->font.MeasureLine(line), kCardWidth - 2 * kCardMargin) << id;
                    at = end + 1;
                }
            }
        }
    }
    // The colour at the centre of an item's buy button, a little below its caption.
    uint32_t ButtonColour(const testkit::FrameImage& frame, const std::string& type) {
        // The type has to be in the grid: for an unknown one the centre is (-1, -1) and the sample
        // would be taken at (61, -15).
        const ZAR::ZS_VECTOR2i at = scene->BuyButtonAt(type);
        return frame.Argb(at.x + 62, at.y - 14);
    }

    std::unique_ptr<ShopScene> scene;
    std::unique_ptr<ZAR::G_SPRITE> backdrop;
};

TEST_F(ShopGlTest, InTheMenus) {
    UseMenuBackdrop();
    scene->SetMoney(320);
    // Six is the count at which this item's last tier is sold, so the picture includes a sold-out
    // card. The two lost lives make the lives refill buyable.
    scene->Player().SetItemCount("error", 6);
    scene->Player().health.LoseLife();
    scene->Player().health.LoseLife();
    scene->OpenShop();
    // The position is read after OpenShop has run its frames, when the button is where it will be
    // drawn.
    const ZAR::ZS_VECTOR2i hover = scene->BuyButtonAt("hint_start");
    scene->input.MovePointer(hover.x + 30, hover.y + 8);
    scene->game->OnMouseMove();
    scene->Run(1);
    const testkit::FrameImage frame = Capture("shop_in_menus");
    EndFrame();

    ExpectCardTextsFit();
    EXPECT_TRUE(scene->Enabled("life_refill"));
    EXPECT_LE(testkit::ColourDistance(frame.Argb(512, 100), kPaper), 16) << "the panel";
    EXPECT_LE(testkit::ColourDistance(ButtonColour(frame, "life"), kGold), 40) << "for sale";
    // Coins make no difference here: this item needs a running level, and the menus have none.
    EXPECT_LE(testkit::ColourDistance(ButtonColour(frame, "secondchance"), kGray), 30)
        << "only in a level";
}

TEST_F(ShopGlTest, OverALevel) {
    ASSERT_TRUE(scene->StartLevel());
    // A hint has to be spent first, or the hint refill would not be for sale.
    scene->game->Gameplay().UseHint();
    // 120 coins pay for the hint refill but not for the "error" item, so one capture holds both a
    // live and a gray button.
    scene->SetMoney(120);
    scene->Run(120);  // the hint lands
    scene->OpenShop();
    scene->input.MovePointer(640, 730);
    const testkit::FrameImage frame = Capture("shop_over_level");
    EndFrame();

    ExpectCardTextsFit();
    EXPECT_TRUE(scene->Enabled("refill_hint"));
    EXPECT_TRUE(scene->Enabled("secondchance"));
    EXPECT_LE(testkit::ColourDistance(ButtonColour(frame, "refill_hint"), kGold), 40);
    EXPECT_LE(testkit::ColourDistance(ButtonColour(frame, "error"), kGray), 30) << "200 coins";
}

TEST_F(ShopGlTest, TheOfferWallsEmptyStateOverTheShop) {
    UseMenuBackdrop();
    scene->SetMoney(75);
    scene->OpenShop();
    // Calls the button's handler directly instead of clicking; the 40 frames that follow, about
    // 0.67 s, let the offer wall open.
    scene->shop->OnButton(gcWindow_Shop::kOfferwallId);
    scene->Run(40);
    scene->input.MovePointer(700, 420);
    const testkit::FrameImage frame = Capture("offerwall_empty");
    EndFrame();

    for (int32_t id : {4, 6, 7, 8}) {
        const auto* label = FindWidget<ZAR::ZC_GUI_WLABEL>(scene->offerwall->Root(), id);
        ASSERT_NE(label, nullptr) << id;
        EXPECT_EQ(label->Text().find(L'_'), std::wstring::npos) << "a key: " << id;
    }
    EXPECT_LE(testkit::ColourDistance(frame.Argb(512, 330), kPaper), 16) << "the note's panel";
}

}  // namespace
