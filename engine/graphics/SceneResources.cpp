/*
 * Hands named textures and XML documents of the repository to callers with one reference added,
 * and takes those references back. The default texture stands in for a texture that cannot be had
 * and is not counted, so acquire and release stay paired without the caller checking which one it
 * got.
 */
#include "engine/graphics/SceneResources.h"

#include "engine/core/Instances.h"
#include "engine/math/Matrix.h"
#include "engine/math/Transform.h"
#include "engine/render/ZC_RENDER_DEVICE.h"
#include "engine/resources/ZC_RESOURCE_REPOSITORY.h"

namespace ZAR {

ZS_TEXTURE* DefaultTexture() {
    return g_RenderDevice ? g_RenderDevice->DefaultTexture() : nullptr;
}

// Without a device the default is null, so a null texture then counts as the default.
bool IsDefaultTexture(const ZS_TEXTURE* texture) {
    return texture == DefaultTexture();
}

ZS_TEXTURE* AcquireSceneTexture(const std::string& name) {
    ZS_TEXTURE* fallback = DefaultTexture();
    if (!g_Repository || name.empty()) return fallback;
    ZS_RESOURCE* resource = g_Repository->FindQualified(name);
    if (!resource) return fallback;
    ZS_TEXTURE* texture = resource->GetTexture();
    if (!texture || texture == fallback) return fallback;
    ++resource->referenceCount;
    return texture;
}

void ReleaseSceneTexture(ZS_TEXTURE* texture) {
    if (!texture || IsDefaultTexture(texture) || !g_Repository) return;
    g_Repository->ReleaseLoadedTexture(texture);
}

pugi::xml_document* AcquireSceneXml(const std::string& name) {
    if (!g_Repository || name.empty()) return nullptr;
    ZS_RESOURCE* resource = g_Repository->FindQualified(name);
    if (!resource) return nullptr;
    // The document is fetched before counting, since one that does not parse must leave the count
    // as it was.
    pugi::xml_document* document = resource->GetXml();
    if (document) ++resource->referenceCount;
    return document;
}

void ReleaseSceneXml(pugi::xml_document* document) {
    if (document && g_Repository) g_Repository->ReleaseLoadedObject(document);
}

void SetWorldTransform(const ZS_TRANSFORM3* transform) {
    if (!g_RenderDevice) return;
    g_RenderDevice->worldMatrix.SetIdentity();
    if (transform) g_RenderDevice->worldMatrix.FromTransform(transform->GetWorld());
}

}  // namespace ZAR
