/*
 * Draws the pictures of the packs as tiles on one image: the pack's index gives the row, the
 * picture's index the column, and the longest pack sets the width. Each picture is also run
 * through the line solver while its tile is drawn, so making a sheet takes as long as solving them
 * all.
 */
#include "tools/levels/ContactSheet.h"

#include <algorithm>

#include "tools/levels/GridSolver.h"

namespace levels {
namespace {

constexpr uint32_t kBackground = 0xd6c8abff;
constexpr uint32_t kPaper = 0xfbf6eaff;
constexpr uint32_t kEmptyCell = 0xefe5cfff;
constexpr uint32_t kInk = 0x2e3a59ff;
constexpr uint32_t kUnsolved = 0xe5675aff;

void DrawTile(RgbaImage& sheet, int x, int y, const Picture& picture) {
    bool solved = MatchesPicture(SolvePicture(picture), picture);
    sheet.Fill(x, y, kSheetTile, kSheetTile, solved ? kPaper : kUnsolved);
    // Paper painted 4 pixels inside the red tile leaves the frame; the cells stay clear of it, as
    // the margin is 8.
    if (!solved) sheet.Fill(x + 4, y + 4, kSheetTile - 8, kSheetTile - 8, kPaper);
    int inner = kSheetTile - 2 * kSheetMargin;
    // The inner 152 pixels over 20 cells give 7 per cell, with a 1 pixel gap; 30 cells give 5 and
    // no gap. The inner max avoids dividing by zero for a picture without cells.
    int cell = inner / std::max(1, std::max(picture.columns, picture.rows));
    int gap = cell >= 6 ? 1 : 0;
    int left = x + (kSheetTile - cell * picture.columns) / 2;
    int top = y + (kSheetTile - cell * picture.rows) / 2;
    for (int row = 0; row < picture.rows; ++row)
        for (int column = 0; column < picture.columns; ++column)
            sheet.Fill(left + column * cell, top + row * cell, cell - gap, cell - gap,
                       picture.At(column, row) ? kInk : kEmptyCell);
}

}  // namespace

RgbaImage ContactSheet(const std::vector<PackSource>& packs) {
    // Starting at 1 keeps room for one tile when there are no pictures.
    size_t most = 1;
    for (const PackSource& pack : packs) most = std::max(most, pack.pictures.size());
    int step = kSheetTile + kSheetMargin;
    RgbaImage sheet(kSheetMargin + static_cast<int>(most) * step,
                    kSheetMargin + static_cast<int>(std::max<size_t>(1, packs.size())) * step);
    sheet.Fill(0, 0, sheet.width, sheet.height, kBackground);
    for (size_t p = 0; p < packs.size(); ++p)
        for (size_t i = 0; i < packs[p].pictures.size(); ++i)
            DrawTile(sheet, kSheetMargin + static_cast<int>(i) * step,
                     kSheetMargin + static_cast<int>(p) * step, packs[p].pictures[i]);
    return sheet;
}

}  // namespace levels
