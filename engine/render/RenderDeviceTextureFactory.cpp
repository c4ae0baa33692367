/*
 * Passes the repository's texture calls on to the render device, leaving out the name and never
 * asking for the shared default texture to be released.
 */
#include "engine/render/RenderDeviceTextureFactory.h"

#include "engine/render/ZC_RENDER_DEVICE.h"

namespace ZAR {

ZS_TEXTURE* RenderDeviceTextureFactory::LoadTextureFromMemory(const uint8_t* bytes, size_t size,
                                                              const std::string&) {
    return device_.LoadTextureFromMemory(bytes, size);
}

void RenderDeviceTextureFactory::ReleaseTexture(ZS_TEXTURE* texture) {
    if (texture != device_.DefaultTexture()) device_.ReleaseTexture(texture);
}

ZS_TEXTURE* RenderDeviceTextureFactory::DefaultTexture() {
    return device_.DefaultTexture();
}

}  // namespace ZAR
