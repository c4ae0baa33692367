// The level intro: the tip drawn from the shared random state, the number line refilled from
// its kept format at every show, and the pause it holds until it has closed.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Random.h"
#include "engine/gui/ZC_GUI_WLABEL.h"
#include "game/screens/gcWindow_GameStart.h"
#include "tests/game/screens/LoadedGame.h"
#include "tests/support/WindowKit.h"

namespace {

using screen_testing::LoadedGameTest;

// One step of a linear congruential generator, written out here so that the expected values don't
// come from the code under test. Unsigned arithmetic wraps modulo 2^32, which the generator relies
// on.
uint32_t Advanced(uint32_t x) {
    return x * 1664525u + 1013904223u;
}

// A missing label gives a text that no test expects, so the comparison fails instead of a null
// pointer being followed.
std::wstring LabelText(ZAR::ZCWindow& window, int32_t id) {
    auto* label = dynamic_cast<ZAR::ZC_GUI_WLABEL*>(window.Root()->FindById(id));
    return label ? label->Text() : L"<no label>";
}

}  // namespace

// With n tips and n at least 2, the state is advanced once and taken modulo n - 1, which leaves
// out the last tip. For stamp 7 and five tips the state becomes 1025555898, and modulo 4 that
// gives index 2.
TEST(TipChoiceTest, DrawsFromTheReseededStateAndNeverTheLastOfSeveral) {
    struct Case {
        uint32_t stamp;
        uint32_t tips;
        // Empty when there is no tip to choose, which is not the same as index 0.
        std::optional<uint32_t> index;
        uint32_t stateAfter;
    };
    const uint32_t stamp = 123456789u;
    const Case cases[] = {
        {stamp, 0, std::nullopt, stamp},               // reseeded, nothing drawn
        {stamp, 1, 0u, stamp},                         // the only tip, the state stays
        {stamp, 2, 0u, Advanced(stamp)},               // modulo 1
        {stamp, 5, Advanced(stamp) % 4, Advanced(stamp)},
        {7u, 5, Advanced(7u) % 4, Advanced(7u)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stamp << " with " << c.tips << " tips");
        // A known state unlike any of the stamps, so that a call which forgot to reseed would be
        // caught by the state check below.
        ZAR::RandomSeed(42u);
        EXPECT_EQ(ChooseTipIndex(c.stamp, c.tips), c.index);
        EXPECT_EQ(ZAR::RandomState(), c.stateAfter);
    }
    bool seen[5] = {};
    // Stamps 977 apart reach the four remainders in turn: s = 0, 1, 2, 3 give 3, 0, 1, 2. Five
    // tips are sure to yield an index, so the result may be dereferenced.
    for (uint32_t s = 0; s < 400; ++s) seen[*ChooseTipIndex(s * 977u, 5)] = true;
    EXPECT_TRUE(seen[0] && seen[1] && seen[2] && seen[3]);
    EXPECT_FALSE(seen[4]) << "the last of five tips never comes up";
}

TEST(LevelIntroTest, WithoutTipsTheTipLineKeepsItsText) {
    gcApplication app;
    ScreenApplicationForTesting screens(app);
    auto intro = testkit::LoadTestWindow<gcWindow_GameStart>(
        R"(<w _name="GP_Start"><GUI><WLABEL ID="3" FONT="f.xml" FONT_TEXTURE="f.png" TEXT="as it was"/>)"
        R"(</GUI><settings/></w>)");
    // The settings are empty, so there is nothing to draw from. The show must leave the label
    // alone rather than blank it.
    intro->Show(true);
    EXPECT_EQ(LabelText(*intro, gcWindow_GameStart::kTipLabel), L"as it was");
}

TEST_F(LoadedGameTest, TheIntroShowsTheLevelsNumberFromItsKeptFormatAndATip) {
    auto& intro = game.Window<gcWindow_GameStart>("GP_Start");
    // The count matters further down, where the expected tip is chosen from 6.
    ASSERT_EQ(intro.Tips().Entries().size(), 6u);
    for (const char* level : {"pack_01.lvl07", "pack_01.lvl08"}) {
        SCOPED_TRACE(level);
        // Character 12 is the last digit of the level name. As a character code '7' is 55, so the
        // clock stands at 5055. It must be set before StartLevel, since the intro draws its tip as
        // it shows.
        testkit::FrameClockScope clock(5000u + static_cast<uint32_t>(level[12]));
        ASSERT_TRUE(game.StartLevel(level));
        ASSERT_TRUE(game.IsActive("GP_Start"));
        const std::string number(1, level[12]);
        EXPECT_EQ(LabelText(intro, gcWindow_GameStart::kNumberLabel),
                  L"Level " + std::wstring(number.begin(), number.end()));
        // The same stamp gives the same draw, so the expected tip can be worked out here: 5055
        // leads to index 1.
        const uint32_t tip = *ChooseTipIndex(5000u + static_cast<uint32_t>(level[12]), 6);
        // The tip settings are keyed by the index as text and hold keys of the string table, not
        // the text itself. The label must show the looked-up string.
        EXPECT_EQ(LabelText(intro, gcWindow_GameStart::kTipLabel),
                  game.Runtime().stringTable.LookupWide(intro.Tips().GetString(std::to_string(tip))));
        game.Click("GP_Start", gcWindow_GameStart::kCloseButton);
        game.Settle();
    }
    // After two levels the format must still hold its %d. If the filled text had replaced it, the
    // second level would have shown 7 again.
    EXPECT_EQ(intro.NumberFormat().Format(), L"Level %d");
}

namespace {

// Notes whether the level was still paused when a tutorial step was asked for.
class PauseWatchingSteps : public testkit::RecordingTutorialSteps {
public:
    explicit PauseWatchingSteps(gcGame& game) : game_(game) {}
    void ShowStep(const std::string& tutorial, int32_t index) override {
        // The base class writes the log that the test compares, so it must still be called.
        RecordingTutorialSteps::ShowStep(tutorial, index);
        // Sampled inside the call, because afterwards there is no telling whether the pause was
        // lifted before or after the step was asked for.
        pausedAtStep.push_back(game_.Gameplay().IsPaused());
    }
    std::vector<bool> pausedAtStep;

private:
    gcGame& game_;
};

}  // namespace

// Fixes the order at the end of the intro: click, closing with the pause still held, pause lifted,
// and only then the first tutorial step.
TEST_F(LoadedGameTest, TheIntroHoldsThePauseUntilItHasClosedThenAsksForTheLevelsTutorial) {
    PauseWatchingSteps steps(game.Game());
    game.Game().SetTutorialSteps(&steps);
    ASSERT_TRUE(game.StartLevel("pack_02.lvl03"));
    EXPECT_TRUE(game.Game().Gameplay().IsPaused());

    // Any other button must leave the intro open, or a stray click would start the level.
    game.Click("GP_Start", 2);  // not the close button
    game.Settle();
    EXPECT_TRUE(game.IsActive("GP_Start"));

    game.Click("GP_Start", gcWindow_GameStart::kCloseButton);
    EXPECT_TRUE(game.Game().Gameplay().IsPaused()) << "until the intro has gone";
    game.Settle();
    EXPECT_FALSE(game.IsActive("GP_Start"));
    EXPECT_FALSE(game.Game().Gameplay().IsPaused());
    // One request and no more: the tutorial goes by the level's name and begins at step 0.
    EXPECT_EQ(steps.log, std::vector<std::string>{"show pack_02.lvl03 0"});
    EXPECT_EQ(steps.pausedAtStep, std::vector<bool>{false});
    // `steps` is a local and dies with this test body, while the game lives on in the fixture. The
    // fixture's own recorder is put back so that the game isn't left with a dangling pointer.
    game.Game().SetTutorialSteps(&game.tutorial);
}
