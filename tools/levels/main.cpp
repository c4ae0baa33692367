// levels: makes the level packs from the puzzle sources and checks the shipped ones.
//
//   levels build <puzzle folder> <Resources folder> [<doc file>]
//   levels check <Resources folder>
//   levels solve <puzzle source file>...
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/levels/BoardLayout.h"
#include "tools/levels/GridSolver.h"
#include "tools/levels/PackFolder.h"
#include "tools/levels/PackSource.h"
#include "tools/levels/ResourceCheck.h"

namespace fs = std::filesystem;
using namespace levels;

namespace {

constexpr const char* kTableBegin = "<!-- puzzle table: begin -->";
constexpr const char* kTableEnd = "<!-- puzzle table: end -->";

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

std::string PuzzleTable(const std::vector<PuzzleReport>& puzzles) {
    std::ostringstream out;
    out << "| pack | file | name | size | passes |\n|---|---|---|---|---|\n";
    for (const PuzzleReport& p : puzzles)
        out << "| " << p.pack << " | " << p.file << " | " << p.name << " | " << p.columns << "x"
            << p.rows << " | " << p.passes << " |\n";
    return out.str();
}

// Replaces the text between the table markers of the document.
bool UpdateDocTable(const fs::path& doc, const std::string& table) {
    std::ifstream in(doc, std::ios::binary);
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    std::string all = text.str();
    size_t begin = all.find(kTableBegin);
    size_t end = all.find(kTableEnd);
    if (begin == std::string::npos || end == std::string::npos || end < begin) return false;
    begin += std::string(kTableBegin).size();
    all = all.substr(0, begin) + "\n" + table + all.substr(end);
    std::ofstream out(doc, std::ios::binary | std::ios::trunc);
    out << all;
    return static_cast<bool>(out);
}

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
        if (!tutorial && !StartsWith(pack.folder, "pack")) {
            std::cerr << "levels: " << pack.folder
                      << ": a pack source is named pack... or tutorial...\n";
            return 1;
        }
        int number = tutorial ? ++tutorials : ++regular;
        if (!WritePackFolder(resources, pack, number, tutorial, metrics, reports, error)) {
            std::cerr << "levels: " << error << "\n";
            return 1;
        }
    }
    std::string table = PuzzleTable(reports);
    if (!doc.empty() && !UpdateDocTable(doc, table)) {
        std::cerr << "levels: " << doc.string() << ": no puzzle table markers\n";
        return 1;
    }
    std::cout << table;
    return 0;
}

int Check(const fs::path& resources) {
    CheckReport report;
    bool ok = CheckResources(resources, LayoutMetrics{}, report);
    for (const std::string& failure : report.failures) std::cerr << "FAIL " << failure << "\n";
    std::cout << report.puzzles.size() << " level files checked, " << report.failures.size()
              << " failures\n";
    return ok ? 0 : 1;
}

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
            changed.cells[i] = !changed.cells[i];
            if (MatchesPicture(SolvePicture(changed), changed)) {
                if (found++ == 0) std::cout << "    single changes that solve it (column,row):";
                std::cout << " " << (picture.cells[i] ? "-" : "+") << column << "," << row;
            }
            changed.cells[i] = !changed.cells[i];
        }
    }
    if (found) std::cout << "\n";
}

int Solve(int count, char** files) {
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
            bool fits = LayoutBoard(picture, metrics, layout, error);
            std::cout << pack.folder << ": " << picture.name << " " << picture.columns << "x"
                      << picture.rows << " passes " << result.passes << " clues "
                      << MostRowRuns(picture) << "/" << MostColumnRuns(picture)
                      << (ok ? "" : " NOT SOLVED") << (fits ? "" : " DOES NOT FIT") << "\n";
            if (!ok) {
                ++unsolved;
                PrintUnsolved(picture, result);
            }
            if (!fits) std::cout << "    " << error << "\n";
        }
    }
    return unsolved == 0 ? 0 : 1;
}

int Usage() {
    std::cerr << "usage: levels build <puzzle folder> <Resources folder> [<doc file>]\n"
                 "       levels check <Resources folder>\n"
                 "       levels solve <puzzle source file>...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    std::string command = argv[1];
    if (command == "build" && (argc == 4 || argc == 5))
        return Build(argv[2], argv[3], argc == 5 ? fs::path(argv[4]) : fs::path());
    if (command == "check" && argc == 3) return Check(argv[2]);
    if (command == "solve" && argc >= 3) return Solve(argc - 2, argv + 2);
    return Usage();
}
