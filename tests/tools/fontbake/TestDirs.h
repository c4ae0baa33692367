#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace fontbake_test {

inline std::filesystem::path RepoRoot() {
    return FONTBAKE_REPO_ROOT;
}
inline std::filesystem::path TtfDir() {
    return FONTBAKE_TTF_DIR;
}
inline std::filesystem::path OutputDir() {
    return FONTBAKE_TEST_OUTPUT;
}

// A fresh folder under the system temp folder, removed with the object.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& tag) {
        path_ = std::filesystem::temp_directory_path() /
                ("fontbake-" + tag + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace fontbake_test
