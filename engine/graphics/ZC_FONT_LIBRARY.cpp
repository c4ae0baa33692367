/*
 * Builds fonts from a list document: each entry names a texture and a descriptor, which are
 * acquired through the scene resource functions and given to a new ZC_FONT. The XML is held only
 * while it is read, whereas the texture references gather in heldReferences_ and stay until
 * ReleaseTextures.
 */
#include "engine/graphics/ZC_FONT_LIBRARY.h"

#include "engine/core/FatalLoadError.h"
#include "engine/core/Instances.h"
#include "engine/graphics/SceneResources.h"
#include "engine/resources/ZC_RESOURCE_REPOSITORY.h"

namespace ZAR {
namespace {

// Gives a document's reference back however the scope is left.
class HeldXml {
public:
    explicit HeldXml(pugi::xml_document* document) : document_(document) {}
    // The document may be null, as ReleaseSceneXml ignores that.
    ~HeldXml() { ReleaseSceneXml(document_); }
    // A copy would give the same reference back twice.
    HeldXml(const HeldXml&) = delete;
    HeldXml& operator=(const HeldXml&) = delete;
    pugi::xml_document* get() const { return document_; }

private:
    pugi::xml_document* document_;
};

}  // namespace

int ZC_FONT_LIBRARY::Load(const std::string& resourceName) {
    HeldXml list(AcquireSceneXml(resourceName));
    if (!list.get()) return 0;
    pugi::xml_node fonts = list.get()->child("fonts");
    if (!fonts) return 0;
    return LoadFonts(fonts);
}

int ZC_FONT_LIBRARY::LoadFonts(const pugi::xml_node& fontsElement) {
    int added = 0;
    for (pugi::xml_node entry : fontsElement.children()) {
        if (entry.type() != pugi::node_element) continue;
        pugi::xml_attribute name = entry.attribute("name");
        pugi::xml_attribute textureName = entry.attribute("texture");
        pugi::xml_attribute descriptorName = entry.attribute("xml");
        if (!name || !textureName || !descriptorName) continue;
        // The first entry of a name wins. Checking before anything is acquired keeps a duplicate
        // from taking references.
        if (fonts_.count(name.as_string())) continue;

        HeldXml descriptor(AcquireSceneXml(descriptorName.as_string()));
        if (!descriptor.get()) FatalLoadError(descriptorName.as_string());
        ZS_TEXTURE* texture = AcquireSceneTexture(textureName.as_string());
        // Two fonts sharing a texture put it in the list twice, matching the two references taken.
        // The default texture took none.
        if (texture && !IsDefaultTexture(texture)) heldReferences_.push_back(texture);

        auto font = std::make_unique<ZC_FONT>();
        font->Load(descriptor.get()->document_element(), texture, kFontCapacity);
        fonts_[name.as_string()] = std::move(font);
        ++added;
    }
    return added;
}

void ZC_FONT_LIBRARY::ReleaseTextures() {
    for (ZS_TEXTURE* texture : heldReferences_) ReleaseSceneTexture(texture);
    // Emptied so that a second call does not give the same references back again.
    heldReferences_.clear();
    for (auto& [name, font] : fonts_) font->SetTexture(DefaultTexture());
    if (g_Repository) g_Repository->CollectResourceGarbage();
}

ZC_FONT* ZC_FONT_LIBRARY::Find(const std::string& name) const {
    auto it = fonts_.find(name);
    return it == fonts_.end() ? nullptr : it->second.get();
}

}  // namespace ZAR
