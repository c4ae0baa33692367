/*
 * Lends a widget a texture looked up by name and takes it back, with IsReal as the test that pairs
 * each reference taken with one release.
 */
#include "engine/gui/WidgetTexture.h"

#include "engine/graphics/SceneResources.h"
#include "engine/graphics/ZC_MESH.h"
#include "engine/graphics/ZS_QUAD.h"
#include "engine/gui/ZC_GUI_OBJECT.h"

namespace ZAR {

WidgetTexture::~WidgetTexture() {
    Release();
}

ZS_TEXTURE* WidgetTexture::Acquire() {
    if (!IsReal()) texture_ = AcquireSceneTexture(name);
    return texture_;
}

void WidgetTexture::Release() {
    if (IsReal()) ReleaseSceneTexture(texture_);
    // Falling back to the default makes IsReal false, so a second Release, or the destructor after
    // one, gives nothing back twice.
    texture_ = DefaultTexture();
}

void WidgetTexture::AcquireInto(ZS_QUAD* quad) {
    Acquire();
    if (quad) quad->AttachTexture(texture_);
}

void WidgetTexture::ReleaseInto(ZS_QUAD* quad) {
    Release();
    if (quad) quad->AttachTexture(texture_);
}

bool WidgetTexture::IsReal() const {
    return texture_ && !IsDefaultTexture(texture_);
}

void SetMeshAlpha(ZC_MESH* mesh, float alpha) {
    if (!mesh || !mesh->vertices) return;
    // Alpha sits in the top byte: a byte of 0x80 becomes 0x80000000, and the mask keeps the lower
    // 24 bits.
    const uint32_t byte = uint32_t(AlphaByte(alpha)) << 24;
    for (int i = 0; i < mesh->vertexCount; ++i)
        mesh->vertices[i].color = (mesh->vertices[i].color & 0x00FFFFFFu) | byte;
}

}  // namespace ZAR
