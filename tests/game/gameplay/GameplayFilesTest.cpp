/*
 * Checks how the settings and effects XML turn into rule values, animations, the hint's flight and
 * the bonus coin. Small handwritten documents pin down the handling of missing, malformed and
 * repeated parts, and the shipped files then go through the file loaders. The effects fixture
 * keeps one set of targets for its whole life, so a test can read twice and see what the second
 * read leaves alone.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>

#include "engine/core/ZCPropertyMap.h"
#include "engine/graphics/SceneResources.h"
#include "engine/graphics/ZC_FONT_LIBRARY.h"
#include "engine/resources/ZC_STRING_TABLE.h"
#include "game/gameplay/GG_EFFECT_BONUS.h"
#include "game/gameplay/GameplayFiles.h"
#include "game/gameplay/HintFlight.h"
#include "game/gameplay/RuleValues.h"
#include "game/gameplay/gcGridSettings.h"
#include "tests/game/gameplay/BoardFixture.h"
#include "tests/game/gameplay/LevelFixtures.h"
#include "tests/support/ShippedStrings.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/RecordingDevice.h"

namespace gameplay_testing {
namespace {

using namespace ZAR;

// A value that does not parse is read as 0 and not cut short: "2.5" hints give 0, not 2. A coin
// value of -1 also ends as 0, as does a number too large for its type.
TEST(GameplayFiles, SettingsFileGivesTheRuleValues) {
    struct Case {
        const char* xml;
        int32_t coins, bonus;
        uint32_t hints;
    };
    const Case cases[] = {
        {"<settings sunime_one='1' sunime_bonus='5' max_hints='4'/>", 1, 5, 4},
        // Missing values read 0: without "max_hints" hints never refill.
        {"<settings sunime_one='2'/>", 2, 0, 0},
        {"<settings sunime_one='-1' sunime_bonus='x' max_hints='2.5'/>", 0, 0, 0},
        {"<settings max_hints='99999999999'/>", 0, 0, 0},
    };
    for (const Case& c : cases) {
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(c.xml));
        RuleValues rules;
        // Set before loading so that an overwrite by Load would show.
        rules.allowedErrors = 3;
        ASSERT_TRUE(rules.Load(document.document_element()));
        EXPECT_EQ(rules.coinsPerCell, c.coins) << c.xml;
        EXPECT_EQ(rules.bonusCoins, c.bonus) << c.xml;
        EXPECT_EQ(rules.hintLimit, c.hints) << c.xml;
        EXPECT_EQ(rules.allowedErrors, 3) << c.xml;  // the player's items give these
    }
    RuleValues untouched;
    // An empty node is refused and the constructed limit of 4 stays. That differs from an element
    // that is present but lacks "max_hints", which sets the limit to 0.
    EXPECT_FALSE(untouched.Load(pugi::xml_node()));
    EXPECT_EQ(untouched.hintLimit, 4u);
}

// A small effects file in a temporary folder, on the recording device.
class EffectsFileTest : public ::testing::Test {
protected:
    EffectsFileTest() {
        // The images are empty files, since these tests look at names, frame counts, positions and
        // colours of vertices, not at pixels.
        for (const char* png : {"a.png", "h.png", "m.png", "spark.png"})
            resources.Write(png, std::string());
        resources.Mount("");
    }
    // The animations are dropped while the device and the repository still exist; both are
    // declared before settings and so are destroyed after it.
    ~EffectsFileTest() override { settings.effectsAnimations.clear(); }

    // The parse result is not checked here. Text holding only a comment has no document element,
    // so ReadEffects then receives an empty node, which the test expects it to refuse.
    bool Read(const std::string& xml) {
        pugi::xml_document document;
        document.load_string(xml.c_str());
        return gameplay::ReadEffects(document.document_element(), settings, hint, bonus, nullptr,
                                     nullptr);
    }

    testkit::RecordingDevice device;
    testkit::TestRepository resources;
    gcGridSettings settings;
    HintFlight hint;
    GG_EFFECT_BONUS bonus;
};

TEST_F(EffectsFileTest, EveryPartIsReadAndCheckedWhereItIsRead) {
    // Six animations go in and three remain: one has no name, one has no ANIMATION element, and
    // the last takes the place of the first because both are named "square". The name attribute is
    // the key, not the element's tag.
    ASSERT_TRUE(Read(R"(<effects>
        <animations>
          <square name="square"><FILE>a.png</FILE><ANIMATION frames="8" fps="24"/></square>
          <nameless><FILE>a.png</FILE><ANIMATION frames="8"/></nameless>
          <ghost name="ghost"><FILE>a.png</FILE></ghost>
          <hint name="hint"><FILE>h.png</FILE><POS>948 420</POS><ANIMATION grid="2 1" frames="2"/></hint>
          <money name="money"><FILE>m.png</FILE><ANIMATION grid="4 1" frames="4" fps="16"/></money>
          <again name="square"><FILE>a.png</FILE><ANIMATION frames="4" fps="12"/></again>
        </animations>
        <settings><param key="end_level_time" value="1.5"/></settings>
        <hint_fly deflection1="-90" deflection2="2.5" speed="520">
          <particles_finish texture="spark.png"/>
        </hint_fly>
        <bonus_effect endpos="948 110 0" speed="640"/>
      </effects>)"));
    EXPECT_EQ(settings.effectsAnimations.size(), 3u);  // square, hint, money
    EXPECT_FALSE(settings.FindAnimation("ghost"));
    ASSERT_TRUE(settings.FindAnimation("square"));
    EXPECT_EQ(settings.FindAnimation("square")->fps, 12.0f);  // the later one
    EXPECT_EQ(settings.EndLevelTime(), 1.5f);
    // The hint waits on its control, invisible.
    const G_ANIMATION* hintSprite = settings.FindAnimation("hint");
    ASSERT_TRUE(hintSprite && hintSprite->HasVertices());
    EXPECT_EQ(hintSprite->transform->posX, 948.0f);
    // The top byte is the alpha, so each corner is white at zero opacity.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(hintSprite->vertices[i].color, 0x00FFFFFFu);

    EXPECT_EQ(hint.deflection1, -90);
    EXPECT_EQ(hint.deflection2, 0);  // not a whole number
    EXPECT_EQ(hint.speed, 520.0f);
    EXPECT_EQ(hint.finishParticles.textureName, "spark.png");
    EXPECT_TRUE(hint.followParticles.textureName.empty());

    // The bonus coin is the "money" animation; three numbers are not a point.
    EXPECT_EQ(bonus.coinAnimation.TextureName(), "m.png");
    EXPECT_EQ(bonus.coinAnimation.FrameCount(), 4);
    // The speed is still taken from the element whose endpos is rejected; the end position stays
    // at 0 although the text begins with 948.
    EXPECT_EQ(bonus.flight.speed, 640.0f);
    EXPECT_EQ(bonus.flight.endPosition.x, 0.0f);

    // A file without the running level's parts leaves them as they were.
    ASSERT_TRUE(Read("<effects/>"));
    EXPECT_EQ(hint.speed, 520.0f);
    EXPECT_EQ(bonus.flight.speed, 640.0f);
    EXPECT_FALSE(Read("<!-- nothing -->"));
}

TEST(GameplayFiles, AMissingFileIsAFatalLoadErrorNamingItsKey) {
    testkit::TestRepository resources;
    resources.Mount("");
    // While this object is in scope a fatal load error arrives as an exception the test can catch,
    // so it has to exist before the load.
    testkit::FatalLoadErrorsThrow throws;
    ZCPropertyMap gameplaySettings;
    gameplaySettings.SetString("settings", "absent.xml");
    RuleValues rules;
    try {
        gameplay::LoadSettingsFile(&gameplaySettings, rules);
        FAIL() << "no fatal load error";
    } catch (const testkit::FatalLoad& error) {
        EXPECT_STREQ(error.what(), "gameplay.settings");
    }
}

// The shipped gameplay files through the game's readers, with the shipped fonts, art and texts.
TEST(GameplayFiles, ShippedSettingsAndEffects) {
    testkit::RecordingDevice device;
    ZC_FONT_LIBRARY fonts;
    const auto resources = board_testing::ShippedLevelArt(fonts);
    // Ends the test early if loading the shipped art has already reported a failure, since the
    // checks below depend on it.
    ASSERT_FALSE(HasFailure());
    ZC_STRING_TABLE strings;
    ASSERT_TRUE(testkit::LoadShippedStrings(strings));
    ZCPropertyMap gameplaySettings;
    gameplaySettings.SetString("settings", "data/share/main/gameplay settings.xml");
    gameplaySettings.SetString("effects", "data/share/main/gameplay effects.xml");

    RuleValues rules;
    ASSERT_TRUE(gameplay::LoadSettingsFile(&gameplaySettings, rules));
    EXPECT_EQ(rules.coinsPerCell, 1);
    EXPECT_EQ(rules.bonusCoins, 5);
    EXPECT_EQ(rules.hintLimit, 4u);

    gcGridSettings settings;
    HintFlight hint;
    GG_EFFECT_BONUS bonus;
    ASSERT_TRUE(
        gameplay::LoadEffectsFile(&gameplaySettings, settings, hint, bonus, &fonts, &strings));
    for (const char* name : {"square", "cross", "end_level", "hint", "money"}) {
        const G_ANIMATION* animation = settings.FindAnimation(name);
        ASSERT_TRUE(animation) << name;
        EXPECT_TRUE(animation->HasRealTexture()) << name;
        EXPECT_GT(animation->FrameCount(), 1) << name;
    }
    EXPECT_GT(settings.EndLevelTime(), 0.0f);
    EXPECT_GT(settings.OpenDelay(), 0.0f);
    EXPECT_TRUE(settings.selectionNumberStyle.font);
    EXPECT_GT(hint.speed, 0.0f);
    for (G_PARTICLES* particles : {&hint.finishParticles, &hint.followParticles}) {
        // The texture is acquired just for this check and released again, which keeps the two
        // calls paired for both particle sets.
        particles->AcquireTexture();
        EXPECT_FALSE(IsDefaultTexture(particles->system.texture)) << particles->textureName;
        particles->ReleaseTexture();
    }
    EXPECT_TRUE(bonus.textStyle.font);
    EXPECT_TRUE(bonus.HasTrail());
    EXPECT_GT(bonus.flight.speed, 0.0f);
    EXPECT_GT(bonus.flight.motionTime, 0.0f);
    EXPECT_EQ(bonus.coinAnimation.TextureName(), "coin.png");
    // The amount is set on a copy, so the loaded bonus stays as the file gave it.
    GG_EFFECT_BONUS launched = bonus;
    launched.SetValue(5);
    EXPECT_EQ(launched.text, L"+5");

    // Textures are given back explicitly while the device is alive; the locals themselves are
    // destroyed only after this point.
    settings.effectsAnimations.clear();
    fonts.ReleaseTextures();
}

}  // namespace
}  // namespace gameplay_testing
