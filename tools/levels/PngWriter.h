#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace levels {

// An RGBA image, row-major, 4 bytes a pixel.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    RgbaImage(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0) {}
    void Fill(int x, int y, int w, int h, uint32_t rgba);
};

// Writes an 8-bit RGBA PNG.
bool WritePng(const std::filesystem::path& file, const RgbaImage& image, std::string& error);

}  // namespace levels
