// art_check <Resources> [<frame list>]: verifies the art named by the descriptions and, with the
// frame list that make_art.py writes, the frame grids of the frame strips (see ArtCheck.h).
#include <iostream>
#include <string>
#include <vector>

#include "tools/art/ArtCheck.h"

namespace {

constexpr const char* kUsage = "usage: art_check <Resources folder> [<frame list>]\n";

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (arg.size() > 1 && arg[0] == '-') {
            std::cerr << "art_check: unknown option " << arg << "\n" << kUsage;
            return 2;
        }
        paths.push_back(arg);
    }
    if (paths.empty() || paths.size() > 2) {
        std::cerr << kUsage;
        return 2;
    }
    const std::string frames = paths.size() == 2 ? paths[1] : std::string();
    return arttool::ArtCheck(paths[0], std::cout, frames).Run() ? 0 : 1;
}
