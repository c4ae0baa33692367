/*
 * Checks finished resource folders and gathers the problems in a report. CheckResources picks out
 * the pack folders, CheckPack examines the XML files and levels of one, and CheckLevelFile judges
 * a single level by reading, solving and measuring it. The helpers return a message, with an empty
 * string meaning that the check passed, and CheckPack puts the pack's name in front of it. One
 * cell size is carried through all packs, since levels are compared across them.
 */
#include "tools/levels/ResourceCheck.h"

#include <algorithm>
#include <cctype>
#include <pugixml.hpp>

#include "game/gameplay/BoardGeometry.h"
#include "tools/levels/GridSolver.h"
#include "tools/levels/LevelFile.h"

namespace levels {
namespace fs = std::filesystem;
namespace {

// Folds ASCII letters alone, so the result does not depend on the locale and other bytes stay as
// they are.
std::string UpperFold(const std::string& text) {
    std::string folded = text;
    for (char& c : folded)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return folded;
}

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// Clue numbers lie to the left of the board and above it, so their reach counts against those two
// edges, while the right and bottom edges are tested with the board alone. With its left edge at
// 80 and clues reaching 90, a board would start at -10 and fail. Touching an edge exactly still
// fits.
std::string CheckFit(const LevelFile& level, const LayoutMetrics& m) {
    const int width =
        gameplay::BoardExtent(level.columns, level.blockColumns, level.cellWidth, level.shiftX);
    const int height =
        gameplay::BoardExtent(level.rows, level.blockRows, level.cellHeight, level.shiftY);
    const float left = gameplay::BoardCorner(level.positionX, width);
    const float top = gameplay::BoardCorner(level.positionY, height);
    const float cluesLeft = static_cast<float>(RowCluesReach(level.picture, m));
    const float cluesTop = static_cast<float>(ColumnCluesReach(level.picture, m));
    if (left - cluesLeft < 0 || top - cluesTop < 0 || left + width > m.screenWidth ||
        top + height > m.screenHeight)
        return "the board and its clue numbers do not fit the " + std::to_string(m.screenWidth) +
               "x" + std::to_string(m.screenHeight) + " screen";
    return "";
}

// Returns either the folders or the regular files directly inside, by bare name. A folder that
// cannot be opened gives an empty list, which callers report as having no packs or no levels.
std::vector<std::string> ListNames(const fs::path& folder, bool folders) {
    std::vector<std::string> names;
    std::error_code code;
    for (const auto& entry : fs::directory_iterator(folder, code)) {
        bool isFolder = entry.is_directory();
        if (isFolder == folders && (folders || entry.is_regular_file()))
            names.push_back(entry.path().filename().string());
    }
    SortAsListed(names);
    return names;
}

// Pass null for items when the count is not wanted. Otherwise it receives the number of elements
// directly under the root, leaving out comments and text; it is not set when an error is returned.
std::string CheckXml(const fs::path& file, size_t* items) {
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_file(file.c_str());
    if (!parsed) return file.filename().string() + ": missing or not readable XML";
    pugi::xml_node root = document.document_element();
    if (!root) return file.filename().string() + ": no document element";
    if (items) {
        *items = 0;
        for (pugi::xml_node child : root.children())
            if (child.type() == pugi::node_element) ++*items;
    }
    return "";
}

// Every label names its colour: the readers' default, white, does not read on the cells.
std::string CheckLabelColours(const fs::path& file) {
    pugi::xml_document document;
    // CheckXml has already reported a file that does not load, so it is not reported a second time
    // here.
    if (!document.load_file(file.c_str())) return "";
    for (pugi::xpath_node found : document.select_nodes("//*")) {
        const pugi::xml_node node = found.node();
        if (UpperFold(node.name()) == "WLABEL" && !node.attribute("FONT_COLOR"))
            return file.filename().string() + ": label " + node.attribute("ID").value() +
                   " names no FONT_COLOR";
    }
    return "";
}

void CheckPack(const fs::path& resources, const std::string& pack, const LayoutMetrics& metrics,
               CheckReport& report, int& sharedCellSize) {
    fs::path folder = resources / pack;
    // Problems are collected instead of ending the check, so one run shows the faults of all
    // packs.
    auto fail = [&](const std::string& what) { report.failures.push_back(pack + "/" + what); };
    std::string error = CheckXml(folder / "main" / kPackSettingsFile, nullptr);
    if (!error.empty()) fail("main/" + error);
    size_t items = 0;
    error = CheckXml(folder / "main" / kPagesFile, &items);
    if (!error.empty()) fail("main/" + error);
    for (const char* file : {kPackSettingsFile, kPagesFile}) {
        // Kept apart from the error variable, which must still hold the result for "pages.xml"
        // when the item count is compared below.
        const std::string colours = CheckLabelColours(folder / "main" / file);
        if (!colours.empty()) fail("main/" + colours);
    }
    std::vector<std::string> files = ListNames(folder, false);
    if (files.empty()) fail(": no level files");
    if (error.empty() && items != files.size())
        fail("main/pages.xml: " + std::to_string(items) + " items for " +
             std::to_string(files.size()) + " level files");
    for (const std::string& file : files) {
        SolveResult solved;
        int cellSize = 0;
        error = CheckLevelFile(folder / file, metrics, solved, cellSize);
        if (!error.empty()) {
            fail(file + ": " + error);
            continue;
        }
        // Zero means that no level has set the size yet. The first level that passes its own
        // checks sets it for the rest of its pack and for the packs after it.
        if (sharedCellSize == 0) sharedCellSize = cellSize;
        if (cellSize != sharedCellSize)
            fail(file + ": cell size " + std::to_string(cellSize) + " differs from " +
                 std::to_string(sharedCellSize) +
                 " of the other levels, so the clue numbers would not line up");
        // CheckLevelFile keeps its parsed level to itself, so the file is read again for the
        // report's title and clue counts.
        LevelFile level;
        ReadLevelFile(folder / file, level, error);
        report.puzzles.push_back({pack, file, level.title, level.columns, level.rows, solved.passes,
                                  solved.steps, MostRowRuns(level.picture),
                                  MostColumnRuns(level.picture)});
    }
}

}  // namespace

// Compares without regard to case and falls back on the exact names for a tie, so the order is
// fully determined. Folding to upper case puts "_" after the letters: "pack_a" comes after
// "packb".
void SortAsListed(std::vector<std::string>& names) {
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        std::string fa = UpperFold(a);
        std::string fb = UpperFold(b);
        if (fa != fb) return fa < fb;
        return a < b;
    });
}

std::string CheckLevelFile(const fs::path& file, const LayoutMetrics& metrics, SolveResult& solved,
                           int& cellSize) {
    LevelFile level;
    std::string error;
    if (!ReadLevelFile(file, level, error)) return error;
    // Set as soon as the file is read, so it can hold a value even when a later check fails. The
    // solver's result is filled in further down and stays untouched if an earlier check returns.
    cellSize = level.cellWidth;
    if (level.cellWidth != level.cellHeight) return "cells are not square";
    const Picture& picture = level.picture;
    int filled = picture.FilledCount();
    if (filled == 0) return "no filled cell";
    // A bonus count equal to the number of filled cells is still accepted.
    if (level.bonuses > static_cast<unsigned>(filled))
        return std::to_string(level.bonuses) + " bonuses for " + std::to_string(filled) +
               " filled cells";
    solved = SolvePicture(picture);
    if (!MatchesPicture(solved, picture))
        return "not uniquely solvable by line logic (" + std::to_string(solved.UnknownCount()) +
               " cells left open)";
    return CheckFit(level, metrics);
}

bool CheckResources(const fs::path& resources, const LayoutMetrics& metrics, CheckReport& report) {
    std::error_code code;
    if (!fs::is_directory(resources, code)) {
        report.failures.push_back(resources.string() + ": not a folder");
        return false;
    }
    int sharedCellSize = 0;
    int packs = 0;
    for (const std::string& name : ListNames(resources, true)) {
        // The prefixes are case-sensitive, and other folders are passed over without a message.
        if (!StartsWith(name, "tutorial") && !StartsWith(name, "pack")) continue;
        ++packs;
        CheckPack(resources, name, metrics, report, sharedCellSize);
    }
    if (packs == 0) report.failures.push_back(resources.string() + ": no pack folders");
    // The verdict rests on the whole failure list, so the caller should hand in an empty report.
    return report.failures.empty();
}

}  // namespace levels
