#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// The readers take paths, so each input goes through one scratch file of this process.
// The file is removed when the process ends normally.
inline const std::string& FuzzScratchPath() {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("korvane-fuzz-" + std::to_string(getpid())))
            .string();
    static const bool removal = std::atexit([] { std::remove(path.c_str()); }) == 0;
    (void)removal;
    return path;
}

inline bool WriteFuzzInput(const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen(FuzzScratchPath().c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}
