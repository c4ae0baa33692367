/*
 * Plays a picture-puzzle board through direct calls, script commands and timed updates, then
 * compares its cell lists and the event strings a recorder has collected. Boards come from rows of
 * text or from raw XML. A selection begins at a cell, is extended along a line, and then ends in a
 * commit or a reset; without a beginning, an extension only moves a one-cell hover mark. Taking
 * the recorded events also empties the recorder, so each comparison covers what happened since the
 * last take. Committed cells open over later updates, so a test has to run the board before it
 * checks the outcome.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/math/Vector.h"
#include "engine/render/ZS_INPUT_STATE.h"
#include "game/gameplay/GameplayEvents.h"
#include "game/gameplay/ShuffleRandom.h"
#include "engine/core/Instances.h"
#include "tests/game/gameplay/BoardFixture.h"

namespace board_testing {
namespace {

using ZAR::ZS_VECTOR2i;

// One string per row, top to bottom, with '#' for a filled cell and '.' for an empty one. The
// filled cells add up to 60 (10+2+8+4+6+6+4+8+2+10), which a test below relies on.
const std::vector<std::string> kTen = {
    "##########", "#........#", "#.######.#", "#.#....#.#", "#.#.##.#.#",
    "#.#.##.#.#", "#.#....#.#", "#.######.#", "#........#", "##########",
};

class SelectionTest : public BoardTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadRows(kTen));
        // Events recorded while loading are dropped here, so that the tests compare only what
        // their own calls cause.
        recorder->Take();
    }
};

TEST_F(SelectionTest, StraightLinesFromTheFirstCellTiesGoToTheRow) {
    // The axis with the larger distance wins and the other coordinate stays at the first cell's.
    // From (2,2) to (5,3) the distances are 3 and 1, so the line runs along row 2 to x = 5. Cells
    // are listed from the first one outwards, hence 2, 1, 0 for a line to the left.
    const struct {
        ZS_VECTOR2i to;
        const char* cells;
    } cases[] = {
        {{5, 3}, "[2,2 3,2 4,2 5,2]"},
        {{3, 5}, "[2,2 2,3 2,4 2,5]"},
        {{4, 4}, "[2,2 3,2 4,2]"},  // a tie goes to the row
        {{0, 1}, "[2,2 1,2 0,2]"},
        {{2, 0}, "[2,2 2,1 2,0]"},
        {{2, 2}, "[2,2]"},
    };
    // There is no reset between rounds: each beginning has to replace the former line, or its
    // cells would turn up in the next result.
    for (const auto& c : cases) {
        ASSERT_TRUE(board->BeginSelectionAt(GEElement::Square, {2, 2}, false));
        // Extending to the cell that is already the end returns false, so the single-cell case
        // checks the beginning alone.
        if (c.to.x != 2 || c.to.y != 2) {
            ASSERT_TRUE(board->ExtendSelectionTo(GEElement::Square, c.to, false));
        }
        EXPECT_EQ(Places(board->Cells(kSelection)), c.cells);
    }
}

TEST_F(SelectionTest, EventsOfAStrokeAndOfTheHoverMark) {
    ASSERT_TRUE(board->BeginSelectionAt(GEElement::Cross, {1, 1}, false));
    // Each accepted call fires a pair of events, and their order is part of the check.
    EXPECT_EQ(recorder->Take(), (std::vector<std::string>{"12 1,1 101", "13 1,1 101"}));
    ASSERT_TRUE(board->ExtendSelectionTo(GEElement::Cross, {3, 1}, false));
    EXPECT_EQ(recorder->Take(), (std::vector<std::string>{"14 3,1 101", "15 3,1 101"}));
    // The same cell again: nothing; another cell of the same line still fires.
    EXPECT_FALSE(board->ExtendSelectionTo(GEElement::Cross, {3, 1}, false));
    // From (1,1) the distances are 2 and 1, so the line snaps to (3,1) again. The cells stay the
    // same, yet the call succeeds and its events name the snapped end, not the (3,2) passed in.
    EXPECT_TRUE(board->ExtendSelectionTo(GEElement::Cross, {3, 2}, false));
    EXPECT_EQ(Places(board->Cells(kSelection)), "[1,1 2,1 3,1]");
    EXPECT_EQ(recorder->Take(), (std::vector<std::string>{"14 3,1 101", "15 3,1 101"}));

    // Without a button held the selection is one cell that follows the pointer.
    EXPECT_TRUE(board->ResetSelection(true));
    EXPECT_TRUE(recorder->Take().empty());
    EXPECT_TRUE(board->ExtendSelectionTo(GEElement::Square, {4, 4}, false));
    EXPECT_TRUE(board->ExtendSelectionTo(GEElement::Square, {6, 5}, false));
    EXPECT_EQ(Places(board->Cells(kSelection)), "[6,5]");
    EXPECT_FALSE(board->selecting);
    // Two hover moves with two events each; moving the mark fires no reset events in between.
    EXPECT_EQ(recorder->Take().size(), 4u);
}

TEST_F(SelectionTest, BlockedCellsStartNothingAndStopOnlyAtTheEnds) {
    // The mark is set before the blocking, so the refused beginning below has something it could
    // wrongly clear.
    ASSERT_TRUE(board->ExtendSelectionTo(GEElement::Square, {0, 0}, false));  // hover
    // The second argument lists cells separated by '|', here (2,2) and (4,2); the last one turns
    // the block on.
    board->ExecuteCommand({"block", "2 2|4 2", "true"});
    recorder->Take();
    EXPECT_FALSE(board->BeginSelectionAt(GEElement::Square, {2, 2}, false));
    EXPECT_EQ(Places(board->Cells(kSelection)), "[0,0]");  // the hover mark stays
    EXPECT_TRUE(recorder->Take().empty());
    // A line over a blocked cell includes it; only its first and last cells are tested.
    ASSERT_TRUE(board->BeginSelectionAt(GEElement::Square, {3, 2}, false));
    // The line from 3 to 6 passes the blocked x = 4 and is accepted because both ends are free.
    // The next call ends on that very cell and is refused.
    EXPECT_TRUE(board->ExtendSelectionTo(GEElement::Square, {6, 2}, false));
    EXPECT_FALSE(board->ExtendSelectionTo(GEElement::Square, {4, 2}, false));
    board->ExecuteCommand({"reset_selection"});
    // Scripted selections cross blocked cells.
    EXPECT_TRUE(board->BeginSelectionAt(GEElement::Square, {2, 2}, true));
    // The last argument, true, lifts the test of the end cells, so both blocked ends are accepted
    // here.
    EXPECT_TRUE(board->ExtendSelectionTo(GEElement::Square, {4, 2}, true));
    EXPECT_EQ(Places(board->Cells(kSelection)), "[2,2 3,2 4,2]");
}

TEST_F(SelectionTest, ResetWithAndWithoutEvents) {
    EXPECT_FALSE(board->ResetSelection(false));  // nothing selected
    ASSERT_TRUE(board->BeginSelectionAt(GEElement::Square, {1, 1}, false));
    recorder->Take();
    EXPECT_TRUE(board->ResetSelection(false));
    // The two reset events carry no cell, unlike those of a beginning or an extension.
    EXPECT_EQ(recorder->Take(), (std::vector<std::string>{"16", "17"}));
    EXPECT_TRUE(board->Cells(kSelection).empty());
    EXPECT_FALSE(board->selecting);

    // A blocked first cell: a reset does nothing unless silent.
    ASSERT_TRUE(board->BeginSelectionAt(GEElement::Square, {1, 1}, false));
    // This blocks the whole board while the selection is active, so its first cell becomes blocked
    // only after it was accepted.
    board->ExecuteCommand({"is_block", "true"});
    recorder->Take();
    EXPECT_FALSE(board->ResetSelection(false));
    // The refused reset must leave the selection whole, not half cleared.
    EXPECT_EQ(board->Cells(kSelection).size(), 1u);
    EXPECT_TRUE(board->ResetSelection(true));
    EXPECT_TRUE(recorder->Take().empty());
}

TEST_F(SelectionTest, CommitUsesTheReleasedToolAndClearsWithoutEvents) {
    // A commit needs a stroke that was begun: it is refused with no selection at all and again
    // with a mere hover mark.
    EXPECT_FALSE(board->CommitSelection(GEElement::Square, false));  // not selecting
    ASSERT_TRUE(board->ExtendSelectionTo(GEElement::Square, {0, 0}, false));
    EXPECT_FALSE(board->CommitSelection(GEElement::Square, false));  // a hover mark
    ASSERT_TRUE(board->BeginSelectionAt(GEElement::Square, {0, 0}, false));
    ASSERT_TRUE(board->ExtendSelectionTo(GEElement::Square, {2, 0}, false));
    recorder->Take();
    // The stroke was begun as Square, but the tool given at the commit decides how the cells are
    // judged.
    EXPECT_TRUE(board->CommitSelection(GEElement::Cross, false));
    EXPECT_TRUE(board->Cells(kSelection).empty());
    EXPECT_FALSE(board->selecting);
    EXPECT_TRUE(recorder->Take().empty());
    // The commit only hands the cells over; their results appear during these updates.
    Run(10, 0.5f);
    // Filled cells opened with the cross tool: wrong, and the command ends with errors.
    EXPECT_EQ(recorder->Take(),
              (std::vector<std::string>{"19 0,0", "19 1,0", "19 2,0", "21 [0,0 1,0 2,0]"}));
}

TEST_F(SelectionTest, PointerPicksCellsFromTheOrigin) {
    // Board 10 x 10: 2 blocks, 2 * 130 + 3 * 2 = 266 pixels; corner (500, 400) - 133, origin
    // the corner + 2.
    EXPECT_EQ(settings.originX, 369.0f);
    // 400 - 133 + 2 = 269, the same sum as for x.
    EXPECT_EQ(settings.originY, 269.0f);
    ZS_VECTOR2i pointer{369, 269};
    ZS_VECTOR2i* saved = ZAR::g_PointerPosition;
    // The board reads the pointer through this global, which now refers to a local variable. It
    // has to be restored before the test returns. Only EXPECT checks stand in between, because a
    // failing ASSERT would leave early and skip the restore.
    ZAR::g_PointerPosition = &pointer;
    EXPECT_EQ(Place(board->CellUnderPointer()), "0,0");
    EXPECT_TRUE(board->BeginSelection(GEElement::Square));
    // The x offset of 107 falls in column 4 (104 to 129), and the y offset of 25 is the last pixel
    // of row 0.
    pointer = {369 + 26 * 4 + 3, 269 + 25};
    EXPECT_TRUE(board->ExtendSelection(GEElement::Square));
    EXPECT_EQ(Places(board->Cells(kSelection)), "[0,0 1,0 2,0 3,0 4,0]");
    // Off the cells: a stroke stays, a hover mark goes.
    pointer = {100, 100};
    EXPECT_FALSE(board->ExtendSelection(GEElement::Square));
    EXPECT_EQ(board->Cells(kSelection).size(), 5u);
    board->ResetSelection(true);
    pointer = {370, 270};
    EXPECT_TRUE(board->ExtendSelection(GEElement::Square));
    // One pixel left of the origin at 369. Integer division would turn -1 / 26 into 0, so a
    // position before the origin must be ruled out and not taken for column 0.
    pointer = {368, 270};
    EXPECT_FALSE(board->ExtendSelection(GEElement::Square));
    EXPECT_TRUE(board->Cells(kSelection).empty());
    EXPECT_FALSE(board->BeginSelection(GEElement::Square));
    ZAR::g_PointerPosition = saved;
}

TEST_F(BoardTest, RefusedLevelsLeaveNothingBehind) {
    // The number of elements has to equal columns times rows: 2 x 2 wants four and gets two, 1 x 2
    // wants two and gets three. The last case passes an empty node, as the document has no
    // gElements.
    const struct {
        const char* elements;
        int columns, rows;
        uint32_t bonuses;
        const char* why;
    } cases[] = {
        {"<gElements><element type='100'/><element type='101'/></gElements>", 2, 2, 0, "too few"},
        {"<gElements><element type='100'/><element type='101'/><element type='100'/></gElements>",
         1, 2, 0, "too many"},
        {"<gElements><element type='100'/><element type='7'/></gElements>", 2, 1, 0,
         "an unknown type"},
        {"<gElements><element/><element type='100'/></gElements>", 2, 1, 0, "no type"},
        {"<gElements><element type='101'/><element type='101'/></gElements>", 2, 1, 0,
         "no filled cell"},
        {"<gElements><element type='100'/><element type='101'/></gElements>", 2, 1, 2,
         "more bonuses than filled cells"},
        {"<nothing/>", 2, 1, 0, "no cells at all"},
    };
    for (const auto& c : cases) {
        // A good level is loaded first, so that empty lists afterwards prove the refusal cleared
        // the earlier board too.
        ASSERT_TRUE(LoadRows({"#.", "##"}));
        SetGeometry(settings, c.columns, c.rows, 5, c.bonuses);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(c.elements));
        pugi::xml_node elements = doc.child("gElements");
        EXPECT_FALSE(board->Load(elements)) << c.why;
        for (size_t layer = 0; layer < gcProcess::kLayers; ++layer)
            EXPECT_TRUE(board->cellLists[layer].empty()) << c.why;
        EXPECT_TRUE(board->clueNumbers.RowRuns().empty()) << c.why;
        EXPECT_EQ(board->CellAt(0, 0), nullptr);
    }
    // Comments and text between the cells are not cells.
    SetGeometry(settings, 2, 1);
    pugi::xml_document doc;
    // pugixml discards comments by default; without the extra flag no comment node would ever
    // reach the loader.
    ASSERT_TRUE(doc.load_string(
        "<gElements><!-- a --><element type='100'/> <element type='101'/></gElements>",
        pugi::parse_default | pugi::parse_comments));
    EXPECT_TRUE(board->Load(doc.child("gElements")));
}

TEST_F(BoardTest, MissingPanelAttributesRefuseTheLevel) {
    // The document is well formed and has both children, so the refusal can only come from the
    // attributes they lack.
    resources.Write("broken.xml", "<numbers><numbersLeft font='clue'/><numbersUp/></numbers>");
    resources.Repository().UnmountRepository("");
    resources.Mount("");
    gameplaySettings.SetString("numbers", "broken.xml");
    EXPECT_FALSE(LoadRows({"#."}));
    EXPECT_TRUE(board->Cells(kAllCells).empty());
}

TEST_F(BoardTest, CellsLieAcrossTheBlockGaps) {
    ASSERT_TRUE(LoadRows(kTen));
    // Origin (369, 269); a cell step of 26 and 2 more pixels at every block boundary.
    EXPECT_EQ(At(0, 0)->transform.posX, 382.0f);
    // Positions are cell centres: 369 + 13 = 382 for column 0. Column 5 starts the second block,
    // so it lies at 382 + 130 + 2 = 514, with its left edge 13 lower at 501.
    EXPECT_EQ(At(4, 0)->transform.posX, 382.0f + 4 * 26);
    EXPECT_EQ(At(5, 0)->transform.posX, 382.0f + 5 * 26 + 2);
    EXPECT_EQ(At(9, 9)->transform.posY, 282.0f + 9 * 26 + 2);
    EXPECT_EQ(At(5, 0)->boxLeft, 382.0f + 5 * 26 + 2 - 13);
    EXPECT_EQ(At(3, 7)->column, 3);
    EXPECT_EQ(At(3, 7)->row, 7);
    // Coordinates off either side give null, so callers can probe neighbours without a range check
    // of their own.
    EXPECT_EQ(At(10, 0), nullptr);
    EXPECT_EQ(At(-1, 0), nullptr);
    EXPECT_EQ(board->Cells(kFilledCells).size(), 60u);
}

TEST_F(BoardTest, SolvedRatioAndTheHintPick) {
    ASSERT_TRUE(LoadRows({"##.", "..#"}));
    EXPECT_EQ(board->SolvedRatio(), 0.0f);
    // Blocked, opened and pending cells are never picked; without a candidate the random
    // state does not advance.
    At(0, 0)->blocked = true;
    // Three cells are filled. (0,0) is blocked and (1,0) is committed but not yet open, which
    // leaves (2,1) as the sole candidate whatever the seed.
    ASSERT_TRUE(board->BeginSelectionAt(GEElement::Square, {1, 0}, false));
    ASSERT_TRUE(board->CommitSelection(GEElement::Square, false));
    ZAR::RandomSeed(7);
    gcElement* pick = board->PickHintCell();
    EXPECT_EQ(Place(pick), "2,1");
    EXPECT_NE(ZAR::RandomState(), 7u);
    Run(2);  // a tick of 0 seconds opens in the second update
    ASSERT_TRUE(board->OpenHintCell(pick));
    Run(2);
    // The blocked cell still counts in the total: two of three filled cells are open.
    EXPECT_FLOAT_EQ(board->SolvedRatio(), 2.0f / 3.0f);
    const uint32_t state = ZAR::RandomState();
    EXPECT_EQ(board->PickHintCell(), nullptr);
    EXPECT_EQ(ZAR::RandomState(), state);
    At(0, 0)->blocked = false;
    board->ExecuteCommand({"fill", "0 0", "0 0", "0", "0"});
    Run(3);
    EXPECT_EQ(board->SolvedRatio(), 1.0f);
    // Revealed cells are kept in the order they opened, not in board order; undo takes back the
    // latest, (0,0).
    EXPECT_EQ(Places(board->Cells(kRevealedCells)), "[1,0 2,1 0,0]");
    board->ExecuteCommand({"undo"});
    EXPECT_FLOAT_EQ(board->SolvedRatio(), 2.0f / 3.0f);
    EXPECT_FALSE(At(0, 0)->opened);
}

TEST_F(BoardTest, BonusCellsComeFromTheSharedShuffle) {
    // The generator is shared by all boards, so it is put to its starting state before the first
    // level; otherwise earlier tests would shift the draws.
    gameplay::ResetShuffleRandomForTesting();
    ASSERT_TRUE(LoadRows(kTen, 5, 3));
    CellList first;
    // Walking the filled cells gives the bonuses in list order, so the strings can be compared
    // whatever order they were drawn in.
    for (gcElement* cell : board->Cells(kFilledCells))
        if (cell->bonus) first.push_back(cell);
    EXPECT_EQ(first.size(), 3u);
    // The next level draws on from the same sequence: not reseeded per level.
    const std::string firstPlaces = Places(first);
    ASSERT_TRUE(LoadRows(kTen, 5, 3));
    CellList second;
    for (gcElement* cell : board->Cells(kFilledCells))
        if (cell->bonus) second.push_back(cell);
    EXPECT_NE(Places(second), firstPlaces);
    // Back at the start of the sequence, the same level must get the same bonus cells as the first
    // time.
    gameplay::ResetShuffleRandomForTesting();
    ASSERT_TRUE(LoadRows(kTen, 5, 3));
    CellList again;
    for (gcElement* cell : board->Cells(kFilledCells))
        if (cell->bonus) again.push_back(cell);
    EXPECT_EQ(Places(again), firstPlaces);
}

TEST_F(BoardTest, LevelStartUnblocksEveryCell) {
    ASSERT_TRUE(LoadRows({"#.", ".#"}));
    board->ExecuteCommand({"is_block", "true"});
    EXPECT_TRUE(At(1, 1)->blocked);
    // The block outlasts loading and ends with this event, which the board receives through the
    // hub.
    hub.Fire(GEGame::kLevelStarted, false);
    for (gcElement* cell : board->Cells(kAllCells)) EXPECT_FALSE(cell->blocked);
}

}  // namespace
}  // namespace board_testing
