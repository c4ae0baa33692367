/*
 * Draws bonus coins built from the shipped data files and checks pixels of the captured frame.
 * SetUp loads art, strings and the effects file into a template. The test launches two coins from
 * it at different times and steps both, so that a single frame holds two stages of a coin's life.
 * Drawing and capture happen between BeginFrame and EndFrame.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/ZCPropertyMap.h"
#include "engine/graphics/G_SPRITE.h"
#include "engine/graphics/ZC_FONT_LIBRARY.h"
#include "engine/resources/ZC_STRING_TABLE.h"
#include "game/gameplay/BonusCoins.h"
#include "game/gameplay/GameplayFiles.h"
#include "game/gameplay/HintFlight.h"
#include "game/gameplay/gcGridSettings.h"
#include "tests/game/gameplay/BoardFixture.h"
#include "tests/game/gameplay/LevelFixtures.h"
#include "tests/support/ShippedStrings.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/GlTestFixture.h"

namespace gameplay_testing {
namespace {


// The shipped bonus coins over a pack background, drawn headless: one flying with its trail,
// one that has reached the coin counter and shows its amount.
class BonusCoinsGlTest : public testkit::GlTestFixture {
protected:
    void SetUp() override {
        GlTestFixture::SetUp();
        resources = board_testing::ShippedLevelArt(fonts);
        // A fatal assertion inside a helper ends only the helper, so a failed art load has to be
        // picked up here before more is built on it.
        ASSERT_FALSE(HasFailure());
        ASSERT_TRUE(testkit::LoadShippedStrings(strings));
        gameplaySettings.SetString("effects", "data/share/main/gameplay effects.xml");
        ASSERT_TRUE(gameplay::LoadEffectsFile(&gameplaySettings, settings, hint, bonusTemplate,
                                              &fonts, &strings));
        background = std::make_unique<ZAR::G_SPRITE>("bg_pack_01.png");
        background->AcquireTexture();
        background->SetHotSpot(0, 0, 0);
    }
    void TearDown() override {
        // The coins go first, ahead of the fonts and art they draw with, and all of it goes before
        // the base fixture tears down.
        coins.Clear();
        background.reset();
        settings.effectsAnimations.clear();
        fonts.ReleaseTextures();
        resources.reset();
        GlTestFixture::TearDown();
    }
    void Run(float seconds) {
        testkit::FrameDeltaScope delta(1.0f / 60.0f);
        // Adding 0.5 rounds to the nearest whole frame: 0.35 s gives 21 updates and 0.8 s gives
        // 48.
        for (int i = 0; i < int(seconds * 60.0f + 0.5f); ++i) coins.Update();
    }

    std::unique_ptr<testkit::ShippedRepository> resources;
    ZAR::ZC_FONT_LIBRARY fonts;
    ZAR::ZC_STRING_TABLE strings;
    ZAR::ZCPropertyMap gameplaySettings;
    gcGridSettings settings;
    HintFlight hint;
    GG_EFFECT_BONUS bonusTemplate;
    BonusCoins coins;
    std::unique_ptr<ZAR::G_SPRITE> background;
};

TEST_F(BonusCoinsGlTest, ACoinWithItsTrailAndAnAmountAtTheCounter) {
    GG_EFFECT_BONUS* near = coins.Launch(bonusTemplate, 800.0f, 300.0f, 5);
    Run(0.35f);
    // Launched 21 updates after the first, this coin has had 48 when the first has had 69, which
    // keeps it in flight.
    GG_EFFECT_BONUS* far = coins.Launch(bonusTemplate, 420.0f, 430.0f, 5);
    Run(0.8f);
    ASSERT_TRUE(near->textMode);
    ASSERT_FALSE(far->textMode);
    ASSERT_GT(far->followParticles.system.liveCount, 5);

    BeginFrame(0xff444444);
    background->Draw();
    coins.Draw();
    const auto frame = CaptureFrame("bonus_coins");
    // The coin's gold, the amount's dark gold near its start, the paper-teal elsewhere.
    const auto gold = [&](float x, float y) {
        const uint32_t argb = frame.Argb(int(x), int(y));
        // Gold has far more red than blue; the grey clear colour has 68 of each, so it does not
        // pass.
        return (argb >> 16 & 0xff) > (argb & 0xff) + 60;
    };
    EXPECT_TRUE(gold(far->coinAnimation.transform->posX, far->coinAnimation.transform->posY));
    EXPECT_FALSE(gold(600.0f, 600.0f));
    EndFrame();
}

}  // namespace
}  // namespace gameplay_testing
