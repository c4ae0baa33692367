/*
 * Gives tests their folders and moves bytes between memory and files. TempDir ties a folder to an
 * object's life, while ScratchFile keeps one path for the whole process. The text form of
 * WriteFile goes through ToBytes to the byte form, so both write binary, without newline
 * conversion.
 */
#include "tests/support/TestFiles.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testkit {

namespace fs = std::filesystem;

fs::path TestOutputDir() {
    const char* env = std::getenv("TEST_OUTPUT_DIR");
    // A variable that is set but empty counts as unset and gives the built-in folder.
    fs::path dir = env && *env ? env : TEST_OUTPUT_DIR;
    fs::create_directories(dir);
    return dir;
}

fs::path ShippedResources() {
    return fs::path(SOURCE_DIR) / "Resources";
}

// The process id keeps parallel test processes apart and the counter the objects within one: in
// process 4711 the first two default folders end in "test-4711-0" and "test-4711-1". A leftover
// folder of the same name is removed first.
TempDir::TempDir(const std::string& tag) {
    static std::atomic<int> counter{0};
    path_ = fs::temp_directory_path() /
            ("nonograms-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(path_);
    fs::create_directories(path_);
}

TempDir::~TempDir() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

const fs::path& ScratchFile::Path() {
    static const fs::path path =
        fs::temp_directory_path() / ("nonograms-scratch-" + std::to_string(getpid()));
    // Registers the removal once, on the first call. It comes after path is constructed, so at
    // exit the handler runs before path is destroyed.
    static const bool removal = std::atexit([] { std::remove(Path().c_str()); }) == 0;
    (void)removal;
    return path;
}

bool ScratchFile::Write(const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen(Path().c_str(), "wb");
    if (!file) return false;
    // An empty write skips fwrite, so data may then be null.
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    // The file is closed even after a short write, and a failed close counts as failure because
    // buffered bytes may only be written out there.
    return std::fclose(file) == 0 && written;
}

Bytes ToBytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

std::string ToText(const uint8_t* data, size_t size) {
    return data ? std::string(reinterpret_cast<const char*>(data), size) : std::string();
}

Bytes NoiseBytes(size_t size, uint32_t seed) {
    Bytes bytes(size);
    uint32_t x = seed;
    for (uint8_t& b : bytes) {
        // A linear congruential step modulo 2^32; the top byte is kept because the low bits repeat
        // after short periods.
        x = x * 1664525u + 1013904223u;
        b = static_cast<uint8_t>(x >> 24);
    }
    return bytes;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const Bytes& bytes) {
    // A bare file name has no parent folder to create.
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

void WriteFile(const fs::path& path, const std::string& text) {
    WriteFile(path, ToBytes(text));
}

}  // namespace testkit
