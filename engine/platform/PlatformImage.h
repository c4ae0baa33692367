#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ZAR {

// Decodes a PNG, JPEG, BMP or TGA image to RGBA bytes (rows from the top) at its own size.
// Safe from any thread.
bool PlatformDecodeImageFile(const std::string& path, int& width, int& height,
                             std::vector<uint8_t>& rgba);
bool PlatformDecodeImageMemory(const void* bytes, size_t size, int& width, int& height,
                               std::vector<uint8_t>& rgba);

// Writes RGBA bytes (rows from the top) as a PNG file.
bool PlatformWritePng(const std::string& path, int width, int height, const uint8_t* rgba);

}  // namespace ZAR
