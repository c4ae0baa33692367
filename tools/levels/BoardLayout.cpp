/*
 * Turns a picture and the fixed metrics into board sizes, clue room, position and bonus count.
 * LayoutBoard picks the block sizes, measures the board, adds the reach of the row clues on the
 * left and of the column clues on top, and centres that whole rectangle in the area. The clue
 * measurements come from the run lists of the picture's rows and columns, so the same picture and
 * metrics give the same layout.
 */
#include "tools/levels/BoardLayout.h"

#include <algorithm>

#include "game/gameplay/BoardGeometry.h"

namespace levels {
namespace {

int MostRuns(const std::vector<Runs>& lines) {
    size_t most = 1;  // an empty line still shows one number, 0
    for (const Runs& runs : lines) most = std::max(most, runs.size());
    return static_cast<int>(most);
}

// One bonus, plus one per full 150 cells, but no more than there are filled cells: 10x10 allows 1,
// 20x15 allows 3, a blank picture 0.
unsigned BonusesFor(const Picture& picture) {
    int cells = picture.columns * picture.rows;
    int bonuses = 1 + cells / 150;
    return static_cast<unsigned>(std::min(bonuses, picture.FilledCount()));
}

}  // namespace

// 20 gives 5, 12 gives 4 and 9 gives 3; 7 falls through to 5, which does not divide it.
int BlockSizeFor(int cells) {
    for (int size : {5, 4, 3})
        if (cells % size == 0) return size;
    return 5;
}

int MostRowRuns(const Picture& picture) {
    return MostRuns(RowRuns(picture));
}
int MostColumnRuns(const Picture& picture) {
    return MostRuns(ColumnRuns(picture));
}

// Each row is measured, not just the longest: of two rows with three runs, one starting with 12
// reaches farther than one starting with 3, its half width being 10 instead of 5.
int RowCluesReach(const Picture& picture, const LayoutMetrics& m) {
    int reach = 0;
    for (const Runs& runs : RowRuns(picture)) {
        // An empty row shows one number, 0.
        const int count = std::max<int>(1, static_cast<int>(runs.size()));
        const int farthest = runs.empty() ? 0 : runs.front();
        reach =
            std::max(reach, gameplay::ClueReach(count, m.rowNumbersDistance, m.rowNumbersInterval,
                                                m.RowNumberHalfWidth(farthest)));
    }
    return reach;
}

int ColumnCluesReach(const Picture& picture, const LayoutMetrics& m) {
    return gameplay::ClueReach(MostColumnRuns(picture), m.columnNumbersDistance,
                               m.columnNumbersInterval, m.columnNumberHalfHeight);
}

bool LayoutBoard(const Picture& picture, const LayoutMetrics& m, BoardLayout& layout,
                 std::string& error) {
    layout = BoardLayout{};
    layout.cellSize = m.cellSize;
    layout.blockColumns = BlockSizeFor(picture.columns);
    layout.blockRows = BlockSizeFor(picture.rows);
    layout.shift = -m.blockGap;
    layout.boardWidth =
        gameplay::BoardExtent(picture.columns, layout.blockColumns, m.cellSize, layout.shift);
    layout.boardHeight =
        gameplay::BoardExtent(picture.rows, layout.blockRows, m.cellSize, layout.shift);
    layout.cluesLeft = RowCluesReach(picture, m);
    layout.cluesTop = ColumnCluesReach(picture, m);
    int width = layout.cluesLeft + layout.boardWidth;
    int height = layout.cluesTop + layout.boardHeight;
    int areaWidth = m.areaRight - m.areaLeft;
    int areaHeight = m.areaBottom - m.areaTop;
    // On failure the sizes and clue room stay filled in, while position and bonuses are still 0.
    if (width > areaWidth || height > areaHeight) {
        error = "\"" + picture.name + "\": board and clues take " + std::to_string(width) + "x" +
                std::to_string(height) + " pixels, the area is " + std::to_string(areaWidth) + "x" +
                std::to_string(areaHeight);
        return false;
    }
    int cornerX = m.areaLeft + (areaWidth - width) / 2 + layout.cluesLeft;
    int cornerY = m.areaTop + (areaHeight - height) / 2 + layout.cluesTop;
    // Board sizes are even (whole blocks of an even cell size plus even gaps), so the corner
    // stays on whole pixels.
    layout.positionX = cornerX + layout.boardWidth / 2;
    layout.positionY = cornerY + layout.boardHeight / 2;
    layout.bonuses = BonusesFor(picture);
    return true;
}

}  // namespace levels
