// levels: makes the level packs from the puzzle sources and checks the shipped ones.
//
//   levels build <puzzle folder> <Resources folder> [<doc file>]
//   levels check <Resources folder>
//   levels solve <puzzle source file>...
//   levels fix <puzzle source file>...     (solve, and propose cell changes for the unsolved)
//   levels harder <puzzle source file>...  (propose cell changes that deepen solvable ones)
//   levels sheet <png file> <puzzle source file>...  (every solution on one picture)
#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/levels/BoardLayout.h"
#include "tools/levels/ContactSheet.h"
#include "tools/levels/GridSolver.h"
#include "tools/levels/PackFolder.h"
#include "tools/levels/PackSource.h"
#include "tools/levels/ResourceCheck.h"

namespace fs = std::filesystem;
using namespace levels;

namespace {

// Both markers must stand literally in the document for UpdateDocTable to find them. As HTML
// comments they stay invisible in rendered Markdown.
constexpr const char* kTableBegin = "<!-- puzzle table: begin -->";
constexpr const char* kTableEnd = "<!-- puzzle table: end -->";

// Searching backwards from position 0 can only match at the start, so a mismatch costs no scan of
// the whole text.
bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// Builds one Markdown text used twice: Build prints it and UpdateDocTable pastes it. Reports of
// one pack must be adjacent, because the median section starts a new group at each change of pack
// name.
std::string PuzzleTable(const std::vector<PuzzleReport>& puzzles) {
    std::ostringstream out;
    out << "| pack | file | name | size | passes | steps |\n|---|---|---|---|---|---|\n";
    for (const PuzzleReport& p : puzzles)
        out << "| " << p.pack << " | " << p.file << " | " << p.name << " | " << p.columns << "x"
            << p.rows << " | " << p.passes << " | " << p.steps << " |\n";
    out << "\nMedian passes per pack:";
    // Each round takes the run of reports sharing the pack name at first, then jumps to its end. A
    // run holds at least one report, so passes is not empty when the median is read.
    for (size_t first = 0; first < puzzles.size();) {
        size_t end = first;
        std::vector<int> passes;
        while (end < puzzles.size() && puzzles[end].pack == puzzles[first].pack)
            passes.push_back(puzzles[end++].passes);
        std::sort(passes.begin(), passes.end());
        size_t n = passes.size();
        // Adds the two middle values, which are the same element when the count is odd, so the sum
        // is twice the median and stays an integer. Passes 3, 4, 7, 8 give 4 + 7 = 11, printed as
        // 5 and ".5"; passes 3, 5, 9 give 5 + 5 = 10, printed as 5.
        int twice = passes[(n - 1) / 2] + passes[n / 2];
        out << (first ? ", " : " ") << puzzles[first].pack << " " << twice / 2
            << (twice % 2 ? ".5" : "");
        first = end;
    }
    out << ".\n";
    int mostRow = 0;
    int mostColumn = 0;
    for (const PuzzleReport& p : puzzles) {
        mostRow = std::max(mostRow, p.mostRowRuns);
        mostColumn = std::max(mostColumn, p.mostColumnRuns);
    }
    // Default metrics, the same that Build, Check and Solve lay boards out with, so the printed
    // extents agree with their fit checks.
    LayoutMetrics m;
    // The nearest number sits at the distance, each further one an interval out, and the half
    // width reaches the outer edge of the last. With 5 numbers that is the distance plus 4
    // intervals plus the half width. The column figure below is built the same way with the half
    // height.
    out << "\nMost numbers in one row: " << mostRow << " (they take "
        << m.rowNumbersDistance + (mostRow - 1) * m.rowNumbersInterval +
               m.rowNumberHalfWidthTwoDigits
        << " pixels left of the board at most); in one column: " << mostColumn << " (they take "
        << m.columnNumbersDistance + (mostColumn - 1) * m.columnNumbersInterval +
               m.columnNumberHalfHeight
        << " pixels above it).\n";
    return out.str();
}

// Replaces the text between the table markers of the document.
bool UpdateDocTable(const fs::path& doc, const std::string& table) {
    // Binary mode here and on writing keeps the line endings outside the table as they were.
    std::ifstream in(doc, std::ios::binary);
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    std::string all = text.str();
    size_t begin = all.find(kTableBegin);
    size_t end = all.find(kTableEnd);
    // Leaves before the file is opened for writing, so a document without both markers in the
    // right order is not touched.
    if (begin == std::string::npos || end == std::string::npos || end < begin) return false;
    // Moves past the begin marker, while the tail copied from end still starts with the end
    // marker. Both survive the replacement, so the next build can find them again.
    begin += std::string(kTableBegin).size();
    all = all.substr(0, begin) + "\n" + table + all.substr(end);
    std::ofstream out(doc, std::ios::binary | std::ios::trunc);
    out << all;
    return static_cast<bool>(out);
}

// Pack folders without a source are left from a pack that was removed or renamed.
void RemoveStalePacks(const fs::path& resources, const std::vector<PackSource>& packs) {
    // With the error code, a Resources folder that cannot be opened gives an empty loop instead of
    // an exception.
    std::error_code code;
    for (const auto& entry : fs::directory_iterator(resources, code)) {
        std::string name = entry.path().filename().string();
        if (!entry.is_directory() || (!StartsWith(name, "pack") && !StartsWith(name, "tutorial")))
            continue;
        bool known = false;
        for (const PackSource& pack : packs) known = known || pack.folder == name;
        if (known) continue;
        std::cerr << "levels: removing " << entry.path().string() << ", which has no source\n";
        fs::remove_all(entry.path(), code);
    }
}

// Reads all sources first, then writes the packs in source order while collecting their reports,
// and only then deletes stale folders and updates the document. An empty doc path means no
// document.
int Build(const fs::path& sources, const fs::path& resources, const fs::path& doc) {
    std::vector<PackSource> packs;
    std::string error;
    if (!ReadPackSources(sources, packs, error)) {
        std::cerr << "levels: " << error << "\n";
        return 1;
    }
    LayoutMetrics metrics;
    std::vector<PuzzleReport> reports;
    int regular = 0;
    int tutorials = 0;
    for (const PackSource& pack : packs) {
        bool tutorial = StartsWith(pack.folder, "tutorial");
        // RemoveStalePacks and CheckResources recognise packs by these two prefixes, so a folder
        // with another name would be neither cleaned up nor checked.
        if (!tutorial && !StartsWith(pack.folder, "pack")) {
            std::cerr << "levels: " << pack.folder
                      << ": a pack source is named pack... or tutorial...\n";
            return 1;
        }
        // Tutorials and regular packs are numbered separately from 1, in source order: tutorial-a,
        // pack-a, pack-b get 1, 1, 2. Reordering the sources therefore changes the numbers.
        int number = tutorial ? ++tutorials : ++regular;
        if (!WritePackFolder(resources, pack, number, tutorial, metrics, reports, error)) {
            std::cerr << "levels: " << error << "\n";
            return 1;
        }
    }
    // Runs after every pack was written, so a failed build returns earlier and deletes no old
    // folder.
    RemoveStalePacks(resources, packs);
    std::string table = PuzzleTable(reports);
    if (!doc.empty() && !UpdateDocTable(doc, table)) {
        std::cerr << "levels: " << doc.string() << ": no puzzle table markers\n";
        return 1;
    }
    std::cout << table;
    return 0;
}

// Failures go to the error stream and the summary to standard output; the exit code follows the
// result of CheckResources.
int Check(const fs::path& resources) {
    CheckReport report;
    bool ok = CheckResources(resources, LayoutMetrics{}, report);
    for (const std::string& failure : report.failures) std::cerr << "FAIL " << failure << "\n";
    std::cout << report.puzzles.size() << " level files checked, " << report.failures.size()
              << " failures\n";
    return ok ? 0 : 1;
}

// Uses the symbols SuggestFix prints for pictures, plus '?' for a cell line logic left open.
char Mark(CellState state) {
    switch (state) {
        case CellState::kFilled:
            return '#';
        case CellState::kEmpty:
            return '.';
        default:
            return '?';
    }
}

// Prints what the solver reached, then tries flipping every cell in turn. That costs one solve per
// cell, and a second round of the same size when no single flip helps: up to 450 solves for a
// 15x15 picture.
void PrintUnsolved(const Picture& picture, const SolveResult& result) {
    for (int row = 0; row < picture.rows; ++row) {
        std::cout << "    ";
        for (int column = 0; column < picture.columns; ++column)
            std::cout << Mark(result.At(column, row));
        std::cout << "\n";
    }
    // Single cells whose change makes the picture line-solvable.
    int found = 0;
    Picture changed = picture;
    for (int row = 0; row < picture.rows; ++row) {
        for (int column = 0; column < picture.columns; ++column) {
            size_t i = column + picture.columns * row;
            // The cell is flipped for the trial and flipped back at the end of the loop body, so
            // each trial differs from the picture in exactly one cell.
            changed.cells[i] = !changed.cells[i];
            if (MatchesPicture(SolvePicture(changed), changed)) {
                if (found++ == 0) std::cout << "    single changes that solve it (column,row):";
                // The sign is read from the unchanged picture: "-" clears a filled cell, "+" fills
                // an empty one.
                std::cout << " " << (picture.cells[i] ? "-" : "+") << column << "," << row;
            }
            changed.cells[i] = !changed.cells[i];
        }
    }
    if (found) {
        std::cout << "\n";
        return;
    }
    // Otherwise the changes that leave the fewest cells open.
    std::vector<std::pair<int, std::string>> best;
    for (int row = 0; row < picture.rows; ++row) {
        for (int column = 0; column < picture.columns; ++column) {
            size_t i = column + picture.columns * row;
            changed.cells[i] = !changed.cells[i];
            int open = SolvePicture(changed).UnknownCount();
            changed.cells[i] = !changed.cells[i];
            best.push_back({open, std::string(picture.cells[i] ? "-" : "+") +
                                      std::to_string(column) + "," + std::to_string(row)});
        }
    }
    // Pairs sort by open cells first and then by the text of the change, so ties are in string
    // order: "+10,2" comes before "+2,0".
    std::sort(best.begin(), best.end());
    std::cout << "    " << result.UnknownCount() << " open; best changes:";
    for (size_t i = 0; i < best.size() && i < 10; ++i)
        std::cout << " " << best[i].second << "(" << best[i].first << ")";
    std::cout << "\n";
}

// Changes one cell at a time, each time the one that leaves the fewest cells open, until line
// logic solves the picture; prints the result for the author to judge.
void SuggestFix(const Picture& picture) {
    Picture changed = picture;
    std::string steps;
    for (int step = 0; step < 16; ++step) {
        // A flip must beat the current count strictly, so the number of open cells falls with each
        // step and the search cannot go round in circles. Among equal flips the lowest index wins.
        int bestOpen = SolvePicture(changed).UnknownCount();
        // One past the last index stands for "no flip helps" and is tested after the scan.
        size_t bestCell = changed.cells.size();
        for (size_t i = 0; i < changed.cells.size(); ++i) {
            changed.cells[i] = !changed.cells[i];
            SolveResult result = SolvePicture(changed);
            // Zero is reserved for a result that matches the picture. A result with no open cells
            // that does not match counts as 1, so it cannot pass for solved.
            int open = MatchesPicture(result, changed) ? 0 : std::max(1, result.UnknownCount());
            changed.cells[i] = !changed.cells[i];
            if (open < bestOpen) bestOpen = open, bestCell = i;
        }
        if (bestCell == changed.cells.size()) break;
        changed.cells[bestCell] = !changed.cells[bestCell];
        // The flip is already applied here, so a filled cell means it was added. Cells are stored
        // row by row: index 23 in a picture 10 columns wide is column 3, row 2.
        steps += std::string(" ") + (changed.cells[bestCell] ? "+" : "-") +
                 std::to_string(bestCell % changed.columns) + "," +
                 std::to_string(bestCell / changed.columns);
        if (bestOpen == 0) break;
    }
    std::cout << "    fix:" << steps << "\n" << changed.name << "\n";
    for (int row = 0; row < changed.rows; ++row) {
        for (int column = 0; column < changed.columns; ++column)
            std::cout << (changed.At(column, row) ? '#' : '.');
        std::cout << "\n";
    }
}

// Single cell changes that keep the picture line-solvable and make it take more passes.
void SuggestHarder(const Picture& picture, int passes) {
    std::vector<std::pair<int, std::string>> found;
    Picture changed = picture;
    for (size_t i = 0; i < changed.cells.size(); ++i) {
        changed.cells[i] = !changed.cells[i];
        SolveResult result = SolvePicture(changed);
        if (MatchesPicture(result, changed) && result.passes > passes)
            found.push_back({-result.passes, std::string(changed.cells[i] ? "+" : "-") +
                                                 std::to_string(i % changed.columns) + "," +
                                                 std::to_string(i / changed.columns)});
        changed.cells[i] = !changed.cells[i];
    }
    std::sort(found.begin(), found.end());
    if (found.empty()) return;
    std::cout << "    harder:";
    for (size_t i = 0; i < found.size() && i < 16; ++i)
        std::cout << " " << found[i].second << "(" << -found[i].first << ")";
    std::cout << "\n";
}

// Serves three commands: fix adds suggestions for unsolved pictures only, harder for solved ones
// only. An unreadable source ends the run at once, after the reports of the files before it.
int Solve(int count, char** files, bool fix, bool harder = false) {
    int unsolved = 0;
    for (int i = 0; i < count; ++i) {
        PackSource pack;
        std::string error;
        if (!ReadPackSource(files[i], pack, error)) {
            std::cerr << "levels: " << error << "\n";
            return 1;
        }
        LayoutMetrics metrics;
        for (const Picture& picture : pack.pictures) {
            SolveResult result = SolvePicture(picture);
            bool ok = MatchesPicture(result, picture);
            BoardLayout layout;
            // Fills error when the picture does not fit, which is printed below the summary line.
            bool fits = LayoutBoard(picture, metrics, layout, error);
            std::cout << pack.folder << ": " << picture.name << " " << picture.columns << "x"
                      << picture.rows << " passes " << result.passes << " steps " << result.steps
                      << " clues " << MostRowRuns(picture) << "/" << MostColumnRuns(picture)
                      << (ok ? "" : " NOT SOLVED") << (fits ? "" : " DOES NOT FIT") << "\n";
            if (!ok) {
                ++unsolved;
                PrintUnsolved(picture, result);
                if (fix) SuggestFix(picture);
            }
            if (!fits) std::cout << "    " << error << "\n";
            if (ok && harder) SuggestHarder(picture, result.passes);
        }
    }
    // The exit code depends on unsolved pictures alone; one that does not fit is only reported.
    return unsolved == 0 ? 0 : 1;
}

// One row of tiles per source file, one tile per picture; see ContactSheet.h.
int Sheet(const fs::path& png, int count, char** files) {
    std::vector<PackSource> packs;
    std::string error;
    for (int i = 0; i < count; ++i) {
        PackSource pack;
        if (!ReadPackSource(files[i], pack, error)) {
            std::cerr << "levels: " << error << "\n";
            return 1;
        }
        packs.push_back(pack);
    }
    if (!WritePng(png, ContactSheet(packs), error)) {
        std::cerr << "levels: " << error << "\n";
        return 1;
    }
    for (const PackSource& pack : packs) {
        std::cout << pack.folder << ":";
        for (const Picture& picture : pack.pictures) std::cout << " " << picture.name << ";";
        std::cout << "\n";
    }
    return 0;
}

constexpr const char* kUsage =
    "usage: levels build <puzzle folder> <Resources folder> [<doc file>]\n"
    "       levels check <Resources folder>\n"
    "       levels solve <puzzle source file>...\n"
    "       levels fix <puzzle source file>...\n"
    "       levels harder <puzzle source file>...\n"
    "       levels sheet <png file> <puzzle source file>...\n";

// Returns 2, so a caller can tell a wrong command line from work that failed, which returns 1.
int Usage() {
    std::cerr << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Options are looked for in every position before any command runs, so "--help" after a
    // command still only prints the usage. A file name starting with '-' is taken for an option,
    // except a single "-".
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (arg.size() > 1 && arg[0] == '-') {
            std::cerr << "levels: unknown option " << arg << "\n";
            return Usage();
        }
    }
    if (argc < 2) return Usage();
    std::string command = argv[1];
    // Each command also tests its argument count, so a known command with too few or too many
    // arguments falls through to the usage text.
    if (command == "build" && (argc == 4 || argc == 5))
        return Build(argv[2], argv[3], argc == 5 ? fs::path(argv[4]) : fs::path());
    if (command == "check" && argc == 3) return Check(argv[2]);
    // The command takes argv[1], so the files start at argv + 2 and number argc - 2.
    if (command == "solve" && argc >= 3) return Solve(argc - 2, argv + 2, false);
    if (command == "fix" && argc >= 3) return Solve(argc - 2, argv + 2, true);
    if (command == "harder" && argc >= 3) return Solve(argc - 2, argv + 2, false, true);
    if (command == "sheet" && argc >= 4) return Sheet(argv[2], argc - 3, argv + 3);
    return Usage();
}
