/*
 * Fits a render device to the texture factory interface. It keeps only a reference, so the device
 * must outlive the factory.
 */
#pragma once

#include "engine/resources/TextureFactory.h"

namespace ZAR {

class ZC_RENDER_DEVICE;

// Makes the repository's textures on a render device.
class RenderDeviceTextureFactory : public TextureFactory {
public:
    explicit RenderDeviceTextureFactory(ZC_RENDER_DEVICE& device) : device_(device) {}

    ZS_TEXTURE* LoadTextureFromMemory(const uint8_t* bytes, size_t size,
                                      const std::string& name) override;
    void ReleaseTexture(ZS_TEXTURE* texture) override;
    ZS_TEXTURE* DefaultTexture() override;

private:
    ZC_RENDER_DEVICE& device_;
};

}  // namespace ZAR
