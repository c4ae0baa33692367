/*
 * Fills, blends, saves and loads 8-bit RGBA pictures held as one tightly packed byte vector. The
 * pixel address in At depends on width, so width, height and pixels must change together, as the
 * constructor and LoadPng do. PNG work goes through libpng's simplified png_image interface.
 */
#include "tools/fontbake/RgbaImage.h"

#include <png.h>

#include <cstring>

namespace fontbake {

// rgba is 0xRRGGBBAA, so 0xFFFFFF00 is fully transparent white. Blend, by contrast, takes 0xRRGGBB
// with a separate alpha.
RgbaImage::RgbaImage(int w, int h, uint32_t rgba)
    : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4) {
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = static_cast<uint8_t>(rgba >> 24);
        pixels[i + 1] = static_cast<uint8_t>(rgba >> 16);
        pixels[i + 2] = static_cast<uint8_t>(rgba >> 8);
        pixels[i + 3] = static_cast<uint8_t>(rgba);
    }
}

void RgbaImage::Blend(int x, int y, uint32_t rgb, uint8_t alpha) {
    if (x < 0 || y < 0 || x >= width || y >= height || alpha == 0) return;
    uint8_t* p = At(x, y);
    const uint8_t src[3] = {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                            static_cast<uint8_t>(rgb)};
    // Source-over with a straight alpha destination.
    float a = alpha / 255.0f;
    // The destination's share is what the source leaves uncovered. White with alpha 128 over
    // opaque grey 68 gives 255 * 0.502 + 68 * 0.498, about 161.9, stored as 162; the alpha stays
    // 255.
    float da = p[3] / 255.0f;
    float outA = a + da * (1.0f - a);
    for (int c = 0; c < 3; ++c) {
        float v = (src[c] * a + p[c] * da * (1.0f - a)) / (outA > 0 ? outA : 1.0f);
        // Adding 0.5 rounds to nearest, as the cast alone would cut the fraction off.
        p[c] = static_cast<uint8_t>(v + 0.5f);
    }
    p[3] = static_cast<uint8_t>(outA * 255.0f + 0.5f);
}

bool RgbaImage::SavePng(const std::string& path, std::string& error) const {
    png_image image;
    // libpng requires a zeroed structure with its version set before the first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // A row stride of 0 tells libpng that the rows follow each other without gaps.
    if (!png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr)) {
        error = path + ": " + image.message;
        return false;
    }
    return true;
}

bool RgbaImage::LoadPng(const std::string& path, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = path + ": " + image.message;
        return false;
    }
    // Set before the size is computed, because PNG_IMAGE_SIZE depends on the format. libpng
    // converts other colour types to RGBA while reading.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> data(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, data.data(), 0, nullptr)) {
        error = path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    // The members change only after a complete decode, so a failed load keeps the previous
    // picture.
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    pixels = std::move(data);
    return true;
}

}  // namespace fontbake
