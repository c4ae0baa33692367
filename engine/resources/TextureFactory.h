#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace ZAR {

struct ZS_TEXTURE;

// How the resource repository makes and frees textures; the render device provides it.
// Its owner clears it from the repository (SetTextureFactory(nullptr)) before it goes.
class TextureFactory {
public:
    virtual ~TextureFactory() = default;
    // A texture decoded from an image file's bytes; the default texture when they don't decode.
    virtual ZS_TEXTURE* LoadTextureFromMemory(const uint8_t* bytes, size_t size,
                                              const std::string& name) = 0;
    virtual void ReleaseTexture(ZS_TEXTURE* texture) = 0;
    // The texture that stands for no texture; never released through the repository.
    virtual ZS_TEXTURE* DefaultTexture() = 0;
};

}  // namespace ZAR
