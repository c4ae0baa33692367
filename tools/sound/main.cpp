// make_sounds: synthesises the game's sounds into Resources/ and checks them.
//   make_sounds <Resources>          build every sound and sound.xml, then check
//   make_sounds --check <Resources>  check the committed sounds only
#include <iostream>
#include <string>

#include "tools/sound/SoundBuilder.h"
#include "tools/sound/SoundCheck.h"

namespace {

constexpr const char* kUsage = "usage: make_sounds [--check] <Resources folder>\n";

}  // namespace

int main(int argc, char** argv) {
    bool checkOnly = false;
    std::string resources;
    int folders = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (arg == "--check") {
            checkOnly = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            std::cerr << "make_sounds: unknown option " << arg << "\n" << kUsage;
            return 2;
        } else {
            resources = arg;
            ++folders;
        }
    }
    if (folders != 1) {
        std::cerr << kUsage;
        return 2;
    }
    if (!checkOnly && !soundtool::BuildSounds(resources, std::cout)) return 1;
    return soundtool::CheckSounds(resources, std::cout) ? 0 : 1;
}
