/*
 * Checks the life of a bonus coin on a recording device: loading a template, launching copies of
 * it, spinning, flying, arriving, showing the amount and vanishing. The fixture supplies small art
 * and strings, steps time by hand and collects the amounts reported on arrival. Tests hold a
 * pointer from Launch and read the coin's state between steps, which works while the coin is still
 * in the set. The draw tests compare recorded texture handles and counts instead of pixels.
 */
#include <gtest/gtest.h>

#include <functional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/graphics/SceneResources.h"
#include "engine/graphics/ZC_FONT_LIBRARY.h"
#include "engine/render/ZS_TEXTURE.h"
#include "engine/resources/ZC_STRING_TABLE.h"
#include "game/gameplay/BonusCoins.h"
#include "tests/game/gameplay/LevelFixtures.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/RecordingDevice.h"

namespace gameplay_testing {
namespace {

using namespace ZAR;

// The coin lands at 400 100, while its text starts lower, at 400 130, and drifts by -20 to 110
// over half a second. The tests below rely on these numbers.
constexpr const char* kTemplate = R"(<bonus_effect speed="200" deflection="-50" endpos="400 100">
  <font fntName="f" fntColor="ff102030" fntHotSpot="HS_MID">
    <motion time="0.5" start="400 130" endoffset="0 -20"/>
    <text value="bonus"/>
  </font>
  <particles_follow texture="dot.png" frequency="30" area="4"><lifetime>0.3</lifetime></particles_follow>
</bonus_effect>)";

// A coin of 4 frames at 8 per second (half a second on its cell), a font, a particle texture
// and a few bonus texts, on the recording device.
class BonusCoinsTest : public ::testing::Test {
protected:
    BonusCoinsTest() {
        scene.resources.WritePng("coin.png", 64, 16);
        scene.resources.WritePng("dot.png", 8, 8);
        WriteTestFont(scene.resources, "f");
        // The art and the font are written before the mount, and the loads that read them come
        // after it.
        scene.resources.Mount("");
        EXPECT_EQ(fonts.Load("fonts.xml"), 1);
        pugi::xml_document money;
        money.load_string(
            "<money><FILE>coin.png</FILE><ANIMATION grid='4 1' frames='4' fps='8' loop='1'/>"
            "</money>");
        coin.Load(money.document_element());
        coin.AcquireTexture();
        LoadStrings(strings, {{"bonus", "+%d"},
                              {"count", "%d coins"},
                              {"words", "+%s"},
                              {"two", "%d of %d"},
                              {"plain", "bonus!"}});
        // The amount is recorded before the test's own hook runs, so an arrival still counts when
        // the hook clears the set.
        coins.onArrived = [this](int32_t amount) {
            arrivals.push_back(amount);
            if (onArrived) onArrived();
        };
    }
    ~BonusCoinsTest() override {
        // Coins are dropped while the font they draw with still has its texture.
        coins.Clear();
        fonts.ReleaseTextures();
    }

    // The parsed document ends with this call, so a bonus must copy what it needs and keep no
    // nodes. A parse error is reported with the XML; the return value is the bonus's own verdict.
    bool Load(GG_EFFECT_BONUS& bonus, const std::string& xml) {
        pugi::xml_document document;
        EXPECT_TRUE(document.load_string(xml.c_str())) << xml;
        return bonus.Load(document.document_element(), coin, &fonts, &strings);
    }
    void Run(int frames) {
        testkit::FrameDeltaScope delta(0.05f);
        for (int i = 0; i < frames; ++i) coins.Update();
    }
    // Runs until the condition holds, at most `limit` frames; whether it came.
    bool RunUntil(const std::function<bool()>& condition, int limit = 200) {
        // The condition is tested before each step, so one that already holds costs no frame. The
        // default limit of 200 steps is 10 s of coin time.
        for (int i = 0; i < limit && !condition(); ++i) Run(1);
        return condition();
    }
    static float TrailX(const GG_EFFECT_BONUS& b) { return float(b.followParticles.system.areaX1); }
    static float TrailY(const GG_EFFECT_BONUS& b) { return float(b.followParticles.system.areaY1); }

    testkit::RecordingScene scene;
    ZC_FONT_LIBRARY fonts;
    ZC_STRING_TABLE strings;
    G_ANIMATION coin;
    GG_EFFECT_BONUS bonusTemplate;
    BonusCoins coins;
    std::vector<int32_t> arrivals;
    std::function<void()> onArrived;
};

TEST_F(BonusCoinsTest, TheTextIsTheAmountInItsFormat) {
    const std::pair<const char*, const wchar_t*> cases[] = {
        {"bonus", L"+5"},
        {"count", L"5 coins"},
        // Not a format of exactly one integer: the number alone.
        {"words", L"5"},
        {"two", L"5"},
        {"plain", L"5"},
        {"missing_key", L"5"},
    };
    for (const auto& [key, shown] : cases) {
        GG_EFFECT_BONUS bonus;
        ASSERT_TRUE(Load(bonus, std::string("<bonus_effect><font fntName='f'><text value='") + key +
                                    "'/></font></bonus_effect>"));
        GG_EFFECT_BONUS launched = bonus;
        EXPECT_FALSE(launched.textMode);
        // Setting the value is what turns a flying coin into a text: textMode is off before it and
        // on after it. With "+%d" and 5 the text becomes "+5"; a format with no integer, or with
        // two, falls back to the plain "5".
        launched.SetValue(5);
        EXPECT_TRUE(launched.textMode);
        EXPECT_EQ(launched.text, shown) << key;
    }
}

TEST_F(BonusCoinsTest, TheTemplateReadsItsFlightAndKeepsWhatALaterLoadLacks) {
    ASSERT_TRUE(Load(bonusTemplate, kTemplate));
    // A reference into the template, so the checks after the second load read the new state
    // through it.
    const BonusFlight& flight = bonusTemplate.flight;
    EXPECT_EQ(flight.speed, 200.0f);
    EXPECT_EQ(flight.deflection, -50.0f);
    EXPECT_EQ(flight.endPosition.x, 400.0f);
    EXPECT_EQ(flight.endPosition.y, 100.0f);
    EXPECT_EQ(flight.motionTime, 0.5f);
    EXPECT_EQ(flight.endOffset.y, -20.0f);
    EXPECT_EQ(bonusTemplate.textTransform.posX, 400.0f);
    EXPECT_EQ(bonusTemplate.textTransform.posY, 130.0f);
    EXPECT_EQ(bonusTemplate.textStyle.font, fonts.Find("f"));
    EXPECT_EQ(bonusTemplate.textStyle.color, 0xff102030u);
    EXPECT_EQ(bonusTemplate.coinAnimation.FrameCount(), 4);
    // The trail waits off screen until the coin leaves its cell.
    EXPECT_TRUE(bonusTemplate.HasTrail());
    EXPECT_EQ(TrailX(bonusTemplate), -500.0f);
    EXPECT_EQ(TrailY(bonusTemplate), -500.0f);
    EXPECT_FALSE(bonusTemplate.followParticles.system.emitting);

    // Without "font" the style, motion and text stay; points of one number and words that
    // are not numbers are refused.
    ASSERT_TRUE(Load(bonusTemplate, "<bonus_effect endpos='948' speed='fast'/>"));
    EXPECT_EQ(bonusTemplate.textStyle.font, fonts.Find("f"));
    // Until a value is set, the text holds the format itself.
    EXPECT_EQ(bonusTemplate.text, L"+%d");
    EXPECT_EQ(flight.motionTime, 0.5f);
    EXPECT_EQ(flight.endPosition.x, 400.0f);
    EXPECT_EQ(flight.speed, 200.0f);
    // Unlike the font settings, the trail is not carried over: a load without "particles_follow"
    // leaves the template with none.
    EXPECT_FALSE(bonusTemplate.HasTrail());
    GG_EFFECT_BONUS unread;
    // An empty node is reported as a failed load.
    EXPECT_FALSE(unread.Load(pugi::xml_node(), coin, &fonts, &strings));
}

TEST_F(BonusCoinsTest, ACoinSpinsFliesShowsItsAmountAndGoes) {
    ASSERT_TRUE(Load(bonusTemplate, kTemplate));
    GG_EFFECT_BONUS* launched = coins.Launch(bonusTemplate, 200.0f, 300.0f, 5);
    ASSERT_EQ(coins.Count(), 1u);
    EXPECT_TRUE(launched->coinAnimation.playing);
    EXPECT_TRUE(launched->coinAnimation.HasRealTexture());
    // Launching gives the copy its real particle texture; the template keeps the default one.
    EXPECT_TRUE(IsDefaultTexture(bonusTemplate.followParticles.system.texture));
    EXPECT_FALSE(IsDefaultTexture(launched->followParticles.system.texture));

    // The coin spins on its cell for its animation's length, the trail still off screen.
    Run(8);
    EXPECT_EQ(launched->coinAnimation.transform->posX, 200.0f);
    EXPECT_EQ(launched->coinAnimation.transform->posY, 300.0f);
    EXPECT_FALSE(launched->followParticles.system.emitting);
    EXPECT_EQ(TrailX(*launched), -500.0f);
    // Eight steps of 0.05 s make 0.4 s of the half second spin, so the coin should leave around
    // the tenth. The limit of 4 leaves room for rounding in the summed time.
    ASSERT_TRUE(RunUntil([&] { return launched->followParticles.system.emitting; }, 4));
    EXPECT_NEAR(TrailX(*launched), 200.0f, 1.0f);
    EXPECT_NEAR(TrailY(*launched), 300.0f, 1.0f);

    // It flies to the end point and turns into the amount there, once.
    Run(10);
    // Half a second into the flight the coin is under way, right and up from its cell, with
    // nothing reported yet.
    EXPECT_FALSE(launched->textMode);
    EXPECT_GT(launched->coinAnimation.transform->posX, 200.0f);
    EXPECT_LT(launched->coinAnimation.transform->posY, 300.0f);
    EXPECT_TRUE(arrivals.empty());
    ASSERT_TRUE(RunUntil([&] { return launched->textMode; }));
    EXPECT_EQ(arrivals, std::vector<int32_t>{5});
    // The position is exact here, not near: on arrival the coin sits on the end point itself.
    EXPECT_EQ(launched->coinAnimation.transform->posX, 400.0f);
    EXPECT_EQ(launched->coinAnimation.transform->posY, 100.0f);
    EXPECT_EQ(launched->text, L"+5");

    // The text drifts by its offset as it fades, then the coin is gone.
    Run(5);
    // Five steps are half of the 0.5 s motion, so the text lies strictly between its start at 130
    // and its end at 110, and its alpha between full and none.
    EXPECT_LT(launched->textTransform.posY, 130.0f);
    EXPECT_GT(launched->textTransform.posY, 110.0f);
    const uint32_t alpha = launched->textStyle.color >> 24;
    EXPECT_GT(alpha, 0u);
    EXPECT_LT(alpha, 0xffu);
    EXPECT_TRUE(RunUntil([&] { return coins.Count() == 0; }, 10));
    // Checked again after the coin has gone, so a second report during the fade would show up.
    EXPECT_EQ(arrivals, std::vector<int32_t>{5});
}

TEST_F(BonusCoinsTest, DrawsTheTrailAndTheCoinThenOnlyTheText) {
    ASSERT_TRUE(Load(bonusTemplate, kTemplate));
    GG_EFFECT_BONUS* launched = coins.Launch(bonusTemplate, 200.0f, 300.0f, 5);
    auto& backend = scene.device.Backend();
    // The handles are read after the launch, which is what gives the coin and its trail real
    // textures.
    const uint32_t coinTexture = launched->coinAnimation.texture->handle;
    const uint32_t dotTexture = launched->followParticles.system.texture->handle;
    const uint32_t fontTexture = fonts.Find("f")->Texture()->handle;

    scene.device.Record([&] { coins.Draw(); });
    EXPECT_TRUE(backend.pointDraws.empty());  // no trail on the cell
    ASSERT_EQ(backend.draws.size(), 1u);
    EXPECT_EQ(backend.draws[0].state.texture, coinTexture);

    // At 30 particles a second a step of 0.05 s brings about 1.5, so this takes a few steps after
    // the coin leaves its cell.
    ASSERT_TRUE(RunUntil([&] { return launched->followParticles.system.liveCount > 2; }));
    scene.device.Record([&] { coins.Draw(); });
    ASSERT_EQ(backend.pointDraws.size(), 1u);
    EXPECT_EQ(backend.pointDraws[0].state.texture, dotTexture);
    ASSERT_EQ(backend.draws.size(), 1u);
    EXPECT_EQ(backend.draws[0].state.texture, coinTexture);

    ASSERT_TRUE(RunUntil([&] { return launched->textMode; }));
    scene.device.Record([&] { coins.Draw(); });
    EXPECT_TRUE(backend.pointDraws.empty());
    ASSERT_EQ(backend.draws.size(), 1u);
    const auto& text = backend.draws[0];
    EXPECT_EQ(text.state.texture, fontTexture);
    // Two characters at four vertices each.
    EXPECT_EQ(text.vertexCount, 8);  // "+5"
    EXPECT_EQ(text.vertices[0].color, launched->textStyle.color);
    // Centred on the text's place: the font's own transform is parented to it for the draw.
    const ZS_MATRIX4& world = scene.device.Device().worldMatrix;
    EXPECT_EQ(world.m[3][0], launched->textTransform.posX);
    EXPECT_EQ(world.m[3][1], launched->textTransform.posY);
    // The font is shared, so the parent lent to it for the draw must be gone afterwards, or later
    // texts would be placed by this coin.
    EXPECT_EQ(fonts.Find("f")->transform.parent, nullptr);
}

TEST_F(BonusCoinsTest, WithoutFontOrTrailACoinStillFliesAndDrawsNoTextOrParticles) {
    GG_EFFECT_BONUS bare;
    ASSERT_TRUE(Load(bare, "<bonus_effect speed='400' endpos='400 100'/>"));
    GG_EFFECT_BONUS unknownFont;
    // The first quoted "f" in the template is the font name; the colour opens with "ff" and does
    // not match. Three characters, quotes included, are replaced.
    ASSERT_TRUE(Load(unknownFont, std::string(kTemplate).replace(
                                      std::string(kTemplate).find("\"f\""), 3, "\"nofont\"")));
    EXPECT_EQ(unknownFont.textStyle.font, nullptr);
    for (GG_EFFECT_BONUS* bonus : {&bare, &unknownFont}) {
        arrivals.clear();
        GG_EFFECT_BONUS* launched = coins.Launch(*bonus, 200.0f, 300.0f, 5);
        ASSERT_TRUE(RunUntil([&] { return launched->textMode; }));
        EXPECT_EQ(arrivals, std::vector<int32_t>{5});
        scene.device.Record([&] { coins.Draw(); });
        // The amount is reported although there is no font to show it with, so arriving does not
        // depend on drawing.
        EXPECT_TRUE(scene.device.Backend().draws.empty());
        coins.Clear();
    }
    // The bare coin's flight drew no particles.
    GG_EFFECT_BONUS* launched = coins.Launch(bare, 200.0f, 300.0f, 5);
    // 0.7 s is the half second spin plus 0.2 s of flight. At speed 400 that is about 80 of the
    // roughly 283 units to the end point, so the coin is still flying.
    Run(14);
    ASSERT_FALSE(launched->textMode);
    scene.device.Record([&] { coins.Draw(); });
    EXPECT_TRUE(scene.device.Backend().pointDraws.empty());
    EXPECT_EQ(scene.device.Backend().draws.size(), 1u);
}

TEST_F(BonusCoinsTest, ClearingTakesEveryCoinAtOnceEvenFromAnArrival) {
    ASSERT_TRUE(Load(bonusTemplate, kTemplate));
    coins.Launch(bonusTemplate, 200.0f, 300.0f, 5);
    coins.Launch(bonusTemplate, 250.0f, 300.0f, 5);
    // At 0.75 s both coins have left their cells and neither has arrived, so clearing must also
    // cancel their pending reports.
    Run(15);
    coins.Clear();
    EXPECT_EQ(coins.Count(), 0u);
    Run(100);
    EXPECT_TRUE(arrivals.empty());

    // The first arrival closes the level: the other coin, in the same pass, goes too.
    coins.Launch(bonusTemplate, 200.0f, 300.0f, 5);
    // The same start and template make both coins arrive in the same update. The hook then empties
    // the set while that update is walking it, and the 7 must not be reported.
    coins.Launch(bonusTemplate, 200.0f, 300.0f, 7);
    onArrived = [this] { coins.Clear(); };
    Run(100);
    EXPECT_EQ(arrivals, std::vector<int32_t>{5});
    EXPECT_EQ(coins.Count(), 0u);
}

}  // namespace
}  // namespace gameplay_testing
