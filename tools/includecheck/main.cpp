// includecheck <project folder>: checks every include of engine/ and game/ against the
// dependency rule (see IncludeRules.h); exits 1 when one breaks it.
#include <iostream>

#include "tools/includecheck/IncludeRules.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: includecheck <project folder>\n";
        return 2;
    }
    int files = 0;
    const int violations = includecheck::CheckTree(argv[1], std::cerr, &files);
    if (files == 0) {
        std::cerr << "includecheck: no sources under " << argv[1] << "\n";
        return 2;
    }
    if (violations > 0) {
        std::cerr << "includecheck: " << violations << " include(s) break the dependency rule\n";
        return 1;
    }
    std::cout << "includecheck: " << files << " files keep the dependency rule\n";
    return 0;
}
