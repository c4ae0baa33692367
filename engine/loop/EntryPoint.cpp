/*
 * Runs the engine's entry and returns its result as the process exit code.
 */
#include <cstdio>

#include "engine/loop/Engine.h"

int main(int argc, char** argv) {
    const int result = ZAR::EngineMain(argc, argv);
    if (result == ZAR::kResultMissing)
        std::fprintf(stderr, "nonograms: no application main is registered (exit code -108)\n");
    return result;
}
