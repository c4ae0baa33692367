// art_check <Resources>: verifies the art named by the descriptions (see ArtCheck.h).
#include <iostream>

#include "tools/art/ArtCheck.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: art_check <Resources folder>\n";
        return 2;
    }
    return arttool::ArtCheck(argv[1], std::cout).Run() ? 0 : 1;
}
