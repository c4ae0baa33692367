// make_sounds: synthesises the game's sounds into Resources/ and checks them.
//   make_sounds <Resources>          build every sound and sound.xml, then check
//   make_sounds --check <Resources>  check the committed sounds only
#include <iostream>
#include <string>

#include "tools/sound/SoundBuilder.h"
#include "tools/sound/SoundCheck.h"

int main(int argc, char** argv) {
    bool checkOnly = false;
    std::string resources;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check") {
            checkOnly = true;
        } else if (resources.empty()) {
            resources = arg;
        } else {
            resources.clear();
            break;
        }
    }
    if (resources.empty()) {
        std::cerr << "usage: make_sounds [--check] <Resources folder>\n";
        return 2;
    }
    if (!checkOnly && !soundtool::BuildSounds(resources, std::cout)) return 1;
    return soundtool::CheckSounds(resources, std::cout) ? 0 : 1;
}
