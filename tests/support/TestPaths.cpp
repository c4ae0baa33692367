/*
 * Gives tests an output folder, taken from the environment or else built in, and temporary folders
 * that last as long as their TempDir.
 */
#include "tests/support/TestPaths.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace testing_support {

std::filesystem::path TestOutputDir() {
    const char* env = std::getenv("TEST_OUTPUT_DIR");
    std::filesystem::path dir = env && *env ? env : TEST_OUTPUT_DIR;
    std::filesystem::create_directories(dir);
    return dir;
}

TempDir::TempDir(const std::string& tag) {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("nonograms-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    // Clears what an earlier process with the same id may have left.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // The error code keeps a failed removal from throwing in the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace testing_support
