#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// Folder for files a person may want to look at after a run (frames, captured sound).
std::filesystem::path TestOutputDir();

// A fresh, empty folder under the system temp folder, removed when the object goes.
class TempDir {
public:
    explicit TempDir(const std::string& tag = "test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace testing_support
