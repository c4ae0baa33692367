/*
 * Converts between encoded images and tightly packed RGBA bytes through SDL_image. Both decoders
 * start the loaders, obtain a surface and pass it to ToRgba, which takes ownership and fills the
 * caller's outputs. The writer goes the other way, wrapping the caller's pixels in a temporary
 * surface.
 */
#include "engine/platform/PlatformImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <mutex>

namespace ZAR {
namespace {

void StartImageLoaders() {
    // Threads that decode first at the same time wait here until IMG_Init has finished.
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

// Frees the surface on every path, so callers must not touch it afterwards; a null one, from a
// failed load, gives false.
bool ToRgba(SDL_Surface* surface, int& width, int& height, std::vector<uint8_t>& rgba) {
    if (!surface) return false;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!converted) return false;
    width = converted->w;
    height = converted->h;
    rgba.resize(size_t(width) * size_t(height) * 4);
    const auto* source = static_cast<const uint8_t*>(converted->pixels);
    // Rows are copied singly because the pitch may include padding: at width 3, row 2 goes to byte
    // 24 but comes from 2 * pitch.
    for (int y = 0; y < height; ++y)
        std::memcpy(rgba.data() + size_t(y) * size_t(width) * 4,
                    source + size_t(y) * size_t(converted->pitch), size_t(width) * 4);
    SDL_FreeSurface(converted);
    return width > 0 && height > 0;
}

}  // namespace

bool PlatformDecodeImageFile(const std::string& path, int& width, int& height,
                             std::vector<uint8_t>& rgba) {
    StartImageLoaders();
    return ToRgba(IMG_Load(path.c_str()), width, height, rgba);
}

bool PlatformDecodeImageMemory(const void* bytes, size_t size, int& width, int& height,
                               std::vector<uint8_t>& rgba) {
    if (!bytes || size == 0 || size > size_t(INT32_MAX)) return false;
    StartImageLoaders();
    SDL_RWops* stream = SDL_RWFromConstMem(bytes, int(size));
    if (!stream) return false;
    SDL_Surface* surface = IMG_Load_RW(stream, 0);
    if (!surface) {  // TGA has no signature to recognise it by
        // The first attempt left the stream open (freesrc 0) but may have moved it, so the TGA
        // reader needs it rewound.
        SDL_RWseek(stream, 0, RW_SEEK_SET);
        surface = IMG_LoadTGA_RW(stream);
    }
    SDL_RWclose(stream);
    return ToRgba(surface, width, height, rgba);
}

bool PlatformWritePng(const std::string& path, int width, int height, const uint8_t* rgba) {
    if (!rgba || width <= 0 || height <= 0) return false;
    // The surface borrows rgba without copying, so freeing it leaves the caller's bytes alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(rgba), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace ZAR
