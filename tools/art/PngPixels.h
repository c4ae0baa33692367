#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace arttool {

// The pixels of a picture, row by row, four bytes (red, green, blue, alpha) each.
struct RgbaPixels {
    unsigned width = 0;
    unsigned height = 0;
    std::vector<uint8_t> bytes;

    uint8_t Alpha(unsigned x, unsigned y) const { return bytes[(size_t(y) * width + x) * 4 + 3]; }
};

// Reads an 8-bit RGBA PNG without interlacing, the form the art tool renders. False, with the
// reason, for anything else or a damaged file.
bool ReadRgbaPng(const std::filesystem::path& path, RgbaPixels& pixels, std::string& error);

}  // namespace arttool
