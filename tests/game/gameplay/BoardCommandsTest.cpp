/*
 * Runs the text commands that scripts send to a board, from splitting the words to the effect on
 * the cells. The parsing helpers are checked by themselves first. Then whole commands go through
 * the board on a 3 by 3 level, and the tests count blocked cells, bonus cells, running effect bots
 * and recorded events. Malformed commands must leave all of these untouched.
 */
#include <gtest/gtest.h>

#include "game/gameplay/BoardEffectBots.h"
#include "game/gameplay/CommandWords.h"
#include "tests/game/gameplay/BoardFixture.h"

namespace board_testing {
namespace {

using gameplay::SplitCommand;

class BoardCommandsTest : public BoardTest {
protected:
    void SetUp() override {
        ZAR::G_ANIMATION glow;
        glow.SetFrameCount(4);
        glow.fps = 8.0f;
        // Commands refer to an animation by this name, and a name that is not registered makes the
        // command fail.
        settings.effectsAnimations["end_level"] = glow;
        ASSERT_TRUE(LoadRows({"###", "#.#", "###"}));
        // Drops the events of loading, so that each test sees only its own.
        recorder->Take();
    }
    void Command(const std::string& text) { board->ExecuteCommand(SplitCommand(text)); }
    int Blocked() {
        int count = 0;
        for (gcElement* cell : board->Cells(kAllCells)) count += cell->blocked;
        return count;
    }
    int Bonuses() {
        int count = 0;
        for (gcElement* cell : board->Cells(kAllCells)) count += cell->bonus;
        return count;
    }
};

TEST_F(BoardCommandsTest, WordsAndPlaces) {
    EXPECT_EQ(SplitCommand("block::0 0|1 1::true"),
              (gameplay::CommandWords{"block", "0 0|1 1", "true"}));
    // Three places survive: 0 0, 1 2 and -1 2. Parsing checks the form only, so a negative place
    // passes here and is dropped later, when it is looked up on the grid.
    EXPECT_EQ(gameplay::ParsePlaces("0 0|x|1 2|3|4 5 6|-1 2").size(), 3u);
    EXPECT_FALSE(gameplay::ParsePlace(""));
    // Exactly one space separates the numbers, and a number too large for an int is refused rather
    // than wrapped.
    EXPECT_FALSE(gameplay::ParsePlace("1  2"));
    EXPECT_FALSE(gameplay::ParsePlace("99999999999 1"));
    EXPECT_TRUE(gameplay::ParseSeconds("1.5"));
    EXPECT_FALSE(gameplay::ParseSeconds("1.5s"));
    EXPECT_FALSE(gameplay::ParseSeconds("nan"));
    EXPECT_EQ(gameplay::EffectKindFromName("cell"), gameplay::kEffectCell);
    // Unknown names are not errors for these lookups. Each falls back to a default: the random
    // effect, all cells, or the square tool, and the tool names are case-sensitive.
    EXPECT_EQ(gameplay::EffectKindFromName("wave"), gameplay::kEffectRandom);
    EXPECT_EQ(gameplay::CellFilterFromName("filled_and_opened"), gameplay::kFilterFilledAndOpened);
    EXPECT_EQ(gameplay::CellFilterFromName("nothing"), gameplay::kFilterAll);
    EXPECT_EQ(TypeFromToolName("cross"), GEElement::Cross);
    EXPECT_EQ(TypeFromToolName("Cross"), GEElement::Square);
}

TEST_F(BoardCommandsTest, CommandsThatAct) {
    Command("make_bonus::1 2");
    EXPECT_TRUE(At(1, 2)->bonus);
    // Places outside the grid are dropped, the others blocked, with an animation.
    Command("block::0 0|7 7|2 2|-1 0::true::end_level");
    EXPECT_EQ(Blocked(), 2);
    EXPECT_TRUE(At(2, 2)->blocked);
    // One bot plays the animation for the whole command, not one for each cell.
    EXPECT_EQ(board->effectBots.Count(), 1u);
    Command("is_block::false");
    EXPECT_EQ(Blocked(), 0);
    // Without a list of places the command reaches all nine cells, and 1 counts as true. The
    // earlier command named no animation and so added no bot.
    Command("is_block::1::end_level");
    EXPECT_EQ(Blocked(), 9);
    EXPECT_EQ(board->effectBots.Count(), 2u);
    // The random effect takes one word more than the line effect, its interval of 0.2 s. The
    // filter named cell is followed by its list of places.
    Command("effect_start::random::all::1.5::0::0.2::end_level");
    Command("effect_start::line::cell::0 0|1 0::1::0::end_level");
    EXPECT_EQ(board->effectBots.Count(), 4u);
    Command("effect_end");
    EXPECT_EQ(board->effectBots.Count(), 0u);
    board->BeginSelectionAt(GEElement::Square, {0, 0}, true);
    Command("reset_selection");
    EXPECT_TRUE(board->Cells(kSelection).empty());
    // Nothing was taken since the level was loaded, so this also shows that the commands above
    // recorded no events.
    EXPECT_EQ(recorder->Take().size(), 2u);  // the start only; the reset is silent
}

TEST_F(BoardCommandsTest, MalformedCommandsDoNothing) {
    // Besides unknown words these are commands with a word too few or too many, numbers that do
    // not parse, places off the 3 by 3 grid and an animation that is not registered.
    const char* commands[] = {
        "",
        "undo",  // nothing to undo
        "nonsense::1::2",
        "make_bonus",
        "make_bonus::9 9",
        "make_bonus::1",
        "make_bonus::1 1::extra",
        "block",
        "block::0 0",
        "block::7 7::true",
        "block::0 0::true::end_level::extra",
        "is_block",
        "fill::0 0::2 0::1",
        "fill::0 0::9 0::1::0",
        "fill::x::2 0::1::0",
        "fill::0 0::2 0::soon::0",
        "selection::0 0::2 0::1::0::cross::more",
        "effect_start",
        "effect_start::line",
        "effect_start::line::all::1::0",
        "effect_start::line::all::1::0::no_such_animation",
        "effect_start::random::all::1::0::end_level",
        "effect_start::cell::cell::1::0::0::end_level",
        "effect_start::cell::all::one::0::0::end_level",
        "effect_start::line::all::1::0::end_level::extra",
    };
    // All of them run on the same board, so the checks follow each command and name the one that
    // left a trace.
    for (const char* text : commands) {
        Command(text);
        EXPECT_EQ(board->effectBots.Count(), 0u) << text;
        EXPECT_EQ(Blocked(), 0) << text;
        EXPECT_EQ(Bonuses(), 0) << text;
    }
    // An update gives anything that was merely queued the chance to act before the events are
    // read.
    board->Update();
    EXPECT_TRUE(recorder->Take().empty());
    // A line effect over an empty list of cells ends at once.
    Command("effect_start::line::cell::9 9::1::0::end_level");
    Run(2);
    EXPECT_EQ(board->effectBots.Count(), 0u);
    // Without a level every command is harmless.
    board->Unload();
    for (const char* text :
         {"make_bonus::0 0", "block::0 0::true", "is_block::true", "fill::0 0::1 0::1::0",
          "effect_start::random::all::0::0::1::end_level", "undo", "reset_selection"})
        Command(text);
    Run(3);
    board->ExecuteCommand({"effect_end"});
}

}  // namespace
}  // namespace board_testing
