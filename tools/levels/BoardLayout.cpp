#include "tools/levels/BoardLayout.h"

#include <algorithm>

namespace levels {
namespace {

int MostRuns(const std::vector<Runs>& lines) {
    size_t most = 1;  // an empty line still shows one number, 0
    for (const Runs& runs : lines) most = std::max(most, runs.size());
    return static_cast<int>(most);
}

int BoardExtent(int cells, int perBlock, int cellSize, int gap) {
    int blocks = (cells + perBlock - 1) / perBlock;
    return blocks * perBlock * cellSize + (blocks + 1) * gap;
}

unsigned BonusesFor(const Picture& picture) {
    int cells = picture.columns * picture.rows;
    int bonuses = 1 + cells / 150;
    return static_cast<unsigned>(std::min(bonuses, picture.FilledCount()));
}

}  // namespace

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

bool LayoutBoard(const Picture& picture, const LayoutMetrics& m, BoardLayout& layout,
                 std::string& error) {
    layout = BoardLayout{};
    layout.cellSize = m.cellSize;
    layout.blockColumns = BlockSizeFor(picture.columns);
    layout.blockRows = BlockSizeFor(picture.rows);
    layout.shift = -m.blockGap;
    layout.boardWidth = BoardExtent(picture.columns, layout.blockColumns, m.cellSize, m.blockGap);
    layout.boardHeight = BoardExtent(picture.rows, layout.blockRows, m.cellSize, m.blockGap);
    layout.cluesLeft = m.rowNumbersDistance + (MostRowRuns(picture) - 1) * m.rowNumbersInterval +
                       m.rowNumberHalfWidth;
    layout.cluesTop = m.columnNumbersDistance +
                      (MostColumnRuns(picture) - 1) * m.columnNumbersInterval +
                      m.columnNumberHalfHeight;
    int width = layout.cluesLeft + layout.boardWidth;
    int height = layout.cluesTop + layout.boardHeight;
    int areaWidth = m.areaRight - m.areaLeft;
    int areaHeight = m.areaBottom - m.areaTop;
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
