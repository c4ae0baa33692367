#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/resources/DirectoryListing.h"
#include "game/gameplay/BoardGeometry.h"
#include "game/gameplay/gcCluePanel.h"
#include "game/gameplay/gcGridSettings.h"
#include "tools/levels/BoardLayout.h"
#include "tools/levels/LevelFile.h"
#include "tools/levels/ResourceCheck.h"

namespace {

namespace fs = std::filesystem;
using namespace gameplay;

const fs::path kShipped = fs::path(SOURCE_DIR) / "Resources";

TEST(BoardGeometryTest, BoardSizeCornerAndOrigin) {
    const struct {
        int cells, perBlock, cellSize, shift, blocks, extent;
    } cases[] = {
        {10, 5, 20, -2, 2, 206},  // 2 blocks of 100 and three gaps of 2
        {12, 5, 20, -2, 3, 308},  // the last block partly empty still counts whole
        {25, 5, 26, -2, 5, 662}, {5, 5, 26, 0, 1, 130},
        {4, 0, 26, -2, 0, 2},  // no block size: no blocks
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BlockCount(c.cells, c.perBlock), c.blocks) << c.cells;
        EXPECT_EQ(BoardExtent(c.cells, c.perBlock, c.cellSize, c.shift), c.extent) << c.cells;
    }
    EXPECT_EQ(BoardCorner(400.0f, 206), 297.0f);
    EXPECT_EQ(BoardOrigin(297.0f, -2), 299.0f);
}

TEST(BoardGeometryTest, CellCentresAcrossBlockGaps) {
    const struct {
        int index;
        float centre;
    } cases[] = {{0, 13}, {4, 117}, {5, 145}, {9, 249}, {10, 277}, {14, 381}, {15, 409}};
    for (const auto& c : cases)
        EXPECT_EQ(CellCentreOffset(c.index, 26, 5, -2), c.centre) << c.index;
    EXPECT_EQ(CellCentreOffset(7, 26, 0, -2), 195.0f);  // no blocks, no gaps
}

TEST(BoardGeometryTest, CellUnderAPoint) {
    const struct {
        float point;
        int index;
    } cases[] = {
        {100, 0},
        {125, 0},
        {126, 1},
        {99, -1},
        {-5, -1},
        {100 + 26 * 10 - 1, 9},
        {100 + 26 * 10, -1},
        {99.5f, 0},  // the distance is truncated toward zero
        {-1000000, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CellIndexUnder(c.point, 100.0f, 26, 10), c.index) << c.point;
    EXPECT_EQ(CellIndexUnder(150.0f, 100.0f, 0, 10), -1);
}

TEST(BoardGeometryTest, PanelSlotsFollowTheCells) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(
        "<numbersLeft font='clue' font_color='ff000000' font_cross='ffffffff' interval='14' "
        "shift_first='12 10'/>"));
    gcCluePanel left(gcCluePanel::kRows);
    ASSERT_TRUE(left.Load(doc.first_child(), -2, 26, 10, 5));
    left.cornerX = 300.0f;
    left.cornerY = 200.0f;
    // Runs 3 1 2: the 2 nearest the board at corner - 12, then 14 pixels further out each.
    EXPECT_EQ(left.Slot(0, 0).x, 288);
    EXPECT_EQ(left.Slot(0, 1).x, 274);
    EXPECT_EQ(left.Slot(0, 2).x, 260);
    // Rows 0 to 4 share one offset; rows 5 to 9 lie 2 pixels further down, as the cells do.
    for (int row = 0; row < 10; ++row)
        EXPECT_EQ(left.Slot(row, 0).y, 200 + 10 + row * 26 + (row / 5 + 1) * 2) << row;
    gcCluePanel top(gcCluePanel::kColumns);
    ASSERT_TRUE(top.Load(doc.first_child(), -2, 26, 10, 5));
    top.cornerX = 300.5f;
    top.cornerY = 200.0f;
    top.firstShift = {13, 14};
    // With a first shift of half a cell the slot is the cell's centre.
    for (int column = 0; column < 10; ++column)
        EXPECT_EQ(top.Slot(column, 0).x,
                  static_cast<int>(300.5f - -2 + CellCentreOffset(column, 26, 5, -2)))
            << column;
    EXPECT_EQ(top.Slot(3, 1).y, 200 - 14 - 14);
    // Every attribute is required.
    for (const char* missing : {"font", "font_color", "font_cross", "interval", "shift_first"}) {
        pugi::xml_document copy;
        copy.append_copy(doc.first_child()).remove_attribute(missing);
        EXPECT_FALSE(left.Load(copy.first_child(), -2, 26, 10, 5)) << missing;
    }
    EXPECT_FALSE(left.Load(pugi::xml_node(), -2, 26, 10, 5));
}

// --- the shipped data agrees with the level tool ---------------------------------------------

struct Glyph {
    int xoffset = 0, width = 0, xadvance = 0, yoffset = 0, height = 0;
};

// The clue font's digits as its descriptor gives them.
std::map<char, Glyph> ClueDigits() {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file((kShipped / "data/share/font/font_clue.xml").c_str()));
    std::map<char, Glyph> digits;
    for (pugi::xml_node c : doc.child("font").child("chars").children("char")) {
        const int id = c.attribute("id").as_int();
        if (id < '0' || id > '9') continue;
        digits[static_cast<char>(id)] = {
            c.attribute("xoffset").as_int(), c.attribute("width").as_int(),
            c.attribute("xadvance").as_int(), c.attribute("yoffset").as_int(),
            c.attribute("height").as_int()};
    }
    return digits;
}

// The inked columns of a number centred at 0 as the font draws it: from the left edge of the
// first glyph's ink to the right edge of the last one's (cells carry one pixel of padding).
std::pair<float, float> InkSpan(const std::map<char, Glyph>& digits, int value) {
    const std::string text = std::to_string(value);
    float pen = 0;
    for (char c : text) pen += digits.at(c).xadvance;
    pen = -pen / 2.0f;
    float left = 1e9f, right = -1e9f;
    for (char c : text) {
        const Glyph& g = digits.at(c);
        left = std::min(left, pen + g.xoffset + 1);
        right = std::max(right, pen + g.xoffset + g.width - 1);
        pen += g.xadvance;
    }
    return {left, right};
}

TEST(BoardGeometryTest, ShippedNumbersFileAndFontMatchTheLevelTool) {
    const levels::LayoutMetrics metrics;
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((kShipped / "data/share/main/gameplay/numbers.xml").c_str()));
    const pugi::xml_node left = doc.document_element().child("numbersLeft");
    const pugi::xml_node up = doc.document_element().child("numbersUp");
    EXPECT_EQ(left.attribute("interval").as_int(), metrics.rowNumbersInterval);
    EXPECT_EQ(
        std::string(left.attribute("shift_first").as_string()),
        std::to_string(metrics.rowNumbersDistance) + " " + std::to_string(metrics.cellSize / 2));
    EXPECT_EQ(up.attribute("interval").as_int(), metrics.columnNumbersInterval);
    EXPECT_EQ(
        std::string(up.attribute("shift_first").as_string()),
        std::to_string(metrics.cellSize / 2) + " " + std::to_string(metrics.columnNumbersDistance));

    const auto digits = ClueDigits();
    ASSERT_EQ(digits.size(), 10u);
    int tallest = 0;
    for (const auto& [c, g] : digits) tallest = std::max(tallest, g.height - 2);
    // The widest gap between the digits of one number.
    float inner = 0;
    for (int a = 10; a <= 25; ++a) {
        const Glyph& tens = digits.at(char('0' + a / 10));
        const Glyph& ones = digits.at(char('0' + a % 10));
        inner = std::max<float>(
            inner, float(tens.xadvance + ones.xoffset + 1) - float(tens.xoffset + tens.width - 1));
    }
    // Every number a line can hold (at most 25 cells): within the tool's half widths, and
    // apart from its neighbours in a row by at least 5 pixels and 4 more than the digits of
    // one number, so that "10 10" never reads as "1010"; apart from the next column's by 6.
    for (int a = 0; a <= 25; ++a) {
        const auto [l, r] = InkSpan(digits, a);
        EXPECT_LE(std::max(-l, r), metrics.RowNumberHalfWidth(a)) << a;
        EXPECT_LE(r - l + 6, metrics.cellSize) << a;
        for (int b = 0; b <= 25; ++b) {
            const float gap = metrics.rowNumbersInterval + InkSpan(digits, b).first - r;
            EXPECT_GE(gap, 5.0f) << a << " then " << b;
            EXPECT_GE(gap, inner + 4.0f) << a << " then " << b;
        }
    }
    EXPECT_LE(tallest + 4, metrics.columnNumbersInterval);
    EXPECT_LE(tallest / 2 + 1, metrics.columnNumberHalfHeight);
}

TEST(BoardGeometryTest, EveryShippedLevelLiesOnScreenAsTheGameDrawsIt) {
    const levels::LayoutMetrics metrics;
    const auto digits = ClueDigits();
    int levelsChecked = 0;
    std::vector<std::string> packs;
    ZAR::ListDirectory(kShipped.string(), ZAR::kListFolders, "*", packs);
    for (const std::string& pack : packs) {
        if (pack.rfind("pack", 0) != 0 && pack.rfind("tutorial", 0) != 0) continue;
        for (const std::string& file : ZAR::ListFiles((kShipped / pack).string())) {
            const fs::path path = kShipped / pack / file;
            SCOPED_TRACE(path.string());
            pugi::xml_document doc;
            ASSERT_TRUE(doc.load_file(path.c_str()));
            gcGridSettings settings;
            ASSERT_TRUE(settings.Load(doc.document_element().child("settings")));
            levels::LevelFile level;
            std::string error;
            ASSERT_TRUE(levels::ReadLevelFile(path, level, error)) << error;
            // The tool's block sprites cover the game's cells.
            const int blockStep = level.blockColumns * level.cellWidth - level.shiftX;
            for (int column = 0; column < level.columns; ++column) {
                const float x = settings.originX + CellCentreOffset(column, settings.cellSize.x,
                                                                    settings.blockSize.x,
                                                                    settings.blockShift.x);
                const float blockLeft =
                    settings.cornerX + (column / level.blockColumns) * blockStep;
                EXPECT_GE(x - 13, blockLeft - level.shiftX);
                EXPECT_LE(x + 13, blockLeft + blockStep);
            }
            // Numbers as the panels place them, measured with the clue font.
            gcCluePanel left(gcCluePanel::kRows);
            left.firstShift = {float(metrics.rowNumbersDistance), float(metrics.cellSize / 2)};
            left.interval = metrics.rowNumbersInterval;
            left.cornerX = settings.cornerX;
            left.cornerY = settings.cornerY;
            const auto rows = levels::RowRuns(level.picture);
            for (size_t r = 0; r < rows.size(); ++r) {
                const int runs = std::max<int>(1, static_cast<int>(rows[r].size()));
                const int farthest = rows[r].empty() ? 0 : rows[r].front();
                const float far =
                    left.Slot(static_cast<int>(r), runs - 1).x + InkSpan(digits, farthest).first;
                EXPECT_GE(far, 0.0f) << "row " << r;
            }
            const int columnTop =
                TruncatePixels(settings.cornerY - metrics.columnNumbersDistance) -
                (levels::MostColumnRuns(level.picture) - 1) * metrics.columnNumbersInterval -
                metrics.columnNumberHalfHeight;
            EXPECT_GE(columnTop, 0);
            EXPECT_LE(settings.cornerX + settings.boardWidth, 1024.0f);
            EXPECT_LE(settings.cornerY + settings.boardHeight, 768.0f);
            ++levelsChecked;
        }
    }
    EXPECT_EQ(levelsChecked, 101);
}

TEST(BoardGeometryTest, TheLevelToolListsFoldersInTheEnginesOrder) {
    std::vector<std::string> folders;
    ZAR::ListDirectory(kShipped.string(), ZAR::kListFolders, "*", folders);
    std::vector<std::string> names = folders;
    std::reverse(names.begin(), names.end());
    levels::SortAsListed(names);
    EXPECT_EQ(names, folders);
    // Names that fold differently under upper and lower case, and prefixes.
    std::vector<std::string> tricky = {"pack_b",   "packA", "pack", "Pack_a",
                                       "tutorial", "pack[", "a"};
    std::vector<std::string> engine = tricky;
    std::sort(engine.begin(), engine.end(), ZAR::ListingLess);
    levels::SortAsListed(tricky);
    EXPECT_EQ(tricky, engine);
    for (const std::string& folder : folders) {
        const std::vector<std::string> files = ZAR::ListFiles((kShipped / folder).string());
        std::vector<std::string> sorted(files.rbegin(), files.rend());
        levels::SortAsListed(sorted);
        EXPECT_EQ(sorted, files) << folder;
    }
}

}  // namespace
