/*
 * Checks that source files include only what their folder may depend on. CheckTree collects the
 * files under engine and game, CheckSource finds the include lines of each, and CheckInclude
 * judges one include by comparing the ranks of the two folders in kOrder. An empty message means
 * that the include is allowed. Paths are expected relative to the root with forward slashes, since
 * the folder tests are plain prefix comparisons.
 */
#include "tools/includecheck/IncludeRules.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <regex>
#include <sstream>
#include <string_view>

namespace includecheck {

namespace {

namespace fs = std::filesystem;

// From the bottom up; the index is the rank.
constexpr std::array<std::string_view, 14> kOrder = {
    "engine/text",   "engine/math",   "engine/platform", "engine/core",  "engine/resources",
    "engine/render", "engine/sound",  "engine/loop",     "engine/scene", "engine/graphics",
    "engine/gui",    "game/gameplay", "game/shell",      "game/screens"};

// compare clips the range to the text's length, so a text shorter than the prefix simply compares
// unequal.
bool StartsWith(const std::string& text, std::string_view prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// POSIX headers that the C++ standard library does not also name.
bool IsPosixHeader(const std::string& header) {
    static const std::array<std::string_view, 22> kHeaders = {
        "unistd.h",  "pthread.h", "dirent.h",  "fcntl.h",     "dlfcn.h",   "poll.h",
        "termios.h", "spawn.h",   "sched.h",   "semaphore.h", "pwd.h",     "grp.h",
        "libgen.h",  "glob.h",    "fnmatch.h", "syslog.h",    "strings.h", "utime.h",
        "netdb.h",   "aio.h",     "mqueue.h",  "wordexp.h"};
    // These directories are matched as whole families, while the headers in the table must match
    // exactly.
    if (StartsWith(header, "sys/") || StartsWith(header, "netinet/") || StartsWith(header, "arpa/"))
        return true;
    return std::find(kHeaders.begin(), kHeaders.end(), header) != kHeaders.end();
}

// "SDL" and "GLES" have no slash, so they cover both bare headers such as "SDL.h" and versioned
// folders such as "SDL2/".
bool IsSdlOrGlHeader(const std::string& header) {
    return StartsWith(header, "SDL") || StartsWith(header, "epoxy/") || StartsWith(header, "GL/") ||
           StartsWith(header, "GLES") || StartsWith(header, "EGL/") || StartsWith(header, "KHR/");
}

bool IsSoundHeader(const std::string& header) {
    return StartsWith(header, "AL/") || StartsWith(header, "vorbis/") || StartsWith(header, "ogg/");
}

}  // namespace

// A higher rank may include a lower one. "engine/text" has rank 0 and "game/screens" rank 13; -1
// means that the folder is not in the order.
int FolderRank(const std::string& folder) {
    const auto found = std::find(kOrder.begin(), kOrder.end(), folder);
    return found == kOrder.end() ? -1 : static_cast<int>(found - kOrder.begin());
}

// Keeps the first two path parts, so "engine/gui/widgets/Button.h" gives "engine/gui" and deeper
// folders share the rank of their parent. Paths outside engine/ and game/ give "".
std::string FolderOf(const std::string& path) {
    if (!StartsWith(path, "engine/") && !StartsWith(path, "game/")) return "";
    const size_t first = path.find('/');
    const size_t second = path.find('/', first + 1);
    // A file directly in engine/ or game/ belongs to no folder of the order.
    if (second == std::string::npos) return path.substr(0, first);
    return path.substr(0, second);
}

// Names the one folder that may include a restricted system or library header; "" means that the
// header is not restricted.
std::string OnlyFolderFor(const std::string& header) {
    if (IsSdlOrGlHeader(header) || IsPosixHeader(header)) return "engine/platform";
    if (IsSoundHeader(header)) return "engine/sound";
    return "";
}

// The order of the tests matters: restricted headers come first, then the exemptions for angled
// and plain names, and the rank comparison comes last.
std::string CheckInclude(const std::string& file, const std::string& header, bool angled) {
    const std::string folder = FolderOf(file);
    if (folder.empty()) return "";
    const int rank = FolderRank(folder);
    // A new folder under engine/ or game/ has to be added to kOrder, or each include in it is
    // reported, whatever the header.
    if (rank < 0) return folder + " is not a folder of the dependency order";

    // Tested before the angled exemption, so a restricted header is caught in either spelling,
    // "SDL.h" or <SDL.h>.
    const std::string only = OnlyFolderFor(header);
    if (!only.empty()) {
        if (only != folder) return "<" + header + "> belongs to " + only + " only";
        return "";
    }
    if (angled) return "";

    // A plain name is a file of the same folder.
    if (header.find('/') == std::string::npos) return "";
    if (StartsWith(header, "tests/") || StartsWith(header, "tools/") ||
        StartsWith(header, "bench/") || StartsWith(header, "fuzz/"))
        return "\"" + header + "\": " + folder + " may not include test or tool code";
    const std::string target = FolderOf(header);
    if (target.empty()) return "";
    const int targetRank = FolderRank(target);
    if (targetRank < 0) return "\"" + header + "\" is in no folder of the dependency order";
    // Needs its own rule because the ranks would allow it: "engine/platform" has rank 2, below
    // every game folder.
    if (StartsWith(folder, "game/") && target == "engine/platform")
        return "\"" + header + "\": the game never includes the platform";
    // "engine/render" (5) including "engine/scene" (8) is reported, while the reverse passes.
    // Equal ranks pass too, so a folder may include itself by its full path.
    if (targetRank > rank) return "\"" + header + "\": " + target + " is above " + folder;
    return "";
}

std::vector<Violation> CheckSource(const std::string& file, const std::string& text) {
    // Group 1 is the opening quote or bracket and group 2 the header name. The pattern is anchored
    // to the start of the line, so an include behind "//" does not match. Being static, it is
    // compiled only once.
    static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Violation> violations;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Counts every line, not just the includes, so that the reported number is the line in the
        // file, starting at 1.
        ++number;
        std::smatch match;
        if (!std::regex_search(line, match, kInclude)) continue;
        const std::string message = CheckInclude(file, match[2].str(), match[1].str() == "<");
        if (!message.empty()) violations.push_back({file, number, message});
    }
    return violations;
}

// Returns the number of violations, so 0 means that none was found. filesChecked may be null;
// otherwise it receives the number of files read, with or without violations.
int CheckTree(const fs::path& root, std::ostream& out, int* filesChecked) {
    std::vector<std::string> files;
    for (const char* top : {"engine", "game"}) {
        std::error_code error;
        // A root without one of the two folders is accepted; the error code overload keeps a
        // missing folder from throwing.
        if (!fs::is_directory(root / top, error)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp"))
                files.push_back(fs::relative(entry.path(), root).generic_string());
        }
    }
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    int count = 0;
    for (const std::string& file : files) {
        std::ifstream in(root / file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        for (const Violation& violation : CheckSource(file, text.str())) {
            out << violation.file << ":" << violation.line << ": " << violation.message << "\n";
            ++count;
        }
    }
    if (filesChecked) *filesChecked = static_cast<int>(files.size());
    return count;
}

}  // namespace includecheck
