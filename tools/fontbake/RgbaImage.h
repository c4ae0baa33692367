#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fontbake {

// An 8-bit RGBA image, rows top to bottom, not premultiplied.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    RgbaImage() = default;
    RgbaImage(int w, int h, uint32_t rgba = 0);

    uint8_t* At(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* At(int x, int y) const {
        return &pixels[(static_cast<size_t>(y) * width + x) * 4];
    }

    // Blends colour (rgb, alpha scaled by coverage 0..255) over the pixel; out of bounds is
    // ignored.
    void Blend(int x, int y, uint32_t rgb, uint8_t alpha);

    bool SavePng(const std::string& path, std::string& error) const;
    bool LoadPng(const std::string& path, std::string& error);
};

}  // namespace fontbake
