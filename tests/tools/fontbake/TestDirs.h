/*
 * Gives tests SOURCE_DIR and FONTBAKE_TTF_DIR as std::filesystem paths.
 */
#pragma once

#include <filesystem>

#include "tests/support/TestFiles.h"

namespace fontbake_test {

inline std::filesystem::path RepoRoot() {
    return SOURCE_DIR;
}
inline std::filesystem::path TtfDir() {
    return FONTBAKE_TTF_DIR;
}

}  // namespace fontbake_test
