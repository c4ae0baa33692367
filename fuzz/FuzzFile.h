#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

// The readers take paths, so each input goes through one scratch file of this process.
inline const std::string& FuzzScratchPath() {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("korvane-fuzz-" + std::to_string(getpid())))
            .string();
    return path;
}

inline bool WriteFuzzInput(const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen(FuzzScratchPath().c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}
