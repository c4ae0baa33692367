#pragma once

// Files for tests: the output folder, temporary folders, bytes and the files that hold them.
// This part of the kit needs nothing of the engine, so the tools' tests use it too.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testkit {

using Bytes = std::vector<uint8_t>;

// Folder for files a person may want to look at after a run (frames, captured sound).
std::filesystem::path TestOutputDir();
// The project's own Resources folder.
std::filesystem::path ShippedResources();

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

// One file of this process under the system temp folder, removed when the process ends
// normally (for readers that take a path, such as fuzz targets).
class ScratchFile {
public:
    static const std::filesystem::path& Path();
    // Replaces the file's contents; false when it cannot be written.
    static bool Write(const uint8_t* data, size_t size);
};

Bytes ToBytes(const std::string& text);
std::string ToText(const uint8_t* data, size_t size);
// Bytes that compress poorly and are the same on every run.
Bytes NoiseBytes(size_t size, uint32_t seed);

// A file's bytes as text; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);
// Writes a file whole, creating its folders.
void WriteFile(const std::filesystem::path& path, const Bytes& bytes);
void WriteFile(const std::filesystem::path& path, const std::string& text);

}  // namespace testkit
