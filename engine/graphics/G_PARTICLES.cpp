/*
 * Pairs a particle system with a texture name and keeps at most one texture reference for it. The
 * default texture marks the unbound state, which lets acquiring and releasing be repeated without
 * upsetting the count.
 */
#include "engine/graphics/G_PARTICLES.h"

#include "engine/graphics/SceneResources.h"

namespace ZAR {

G_PARTICLES::G_PARTICLES() = default;

G_PARTICLES::G_PARTICLES(const G_PARTICLES& other)
    : textureName(other.textureName), system(other.system) {}

G_PARTICLES& G_PARTICLES::operator=(const G_PARTICLES& other) {
    if (this != &other) {
        // Must come before the assignment, while system.texture still points to the texture whose
        // reference is given back.
        ReleaseTexture();
        textureName = other.textureName;
        system = other.system;
    }
    return *this;
}

G_PARTICLES::~G_PARTICLES() {
    ReleaseTexture();
}

bool G_PARTICLES::Load(const pugi::xml_node& element) {
    // A failed load leaves the old texture name in place.
    if (!system.Load(element)) return false;
    textureName = element.attribute("texture").as_string();
    return true;
}

void G_PARTICLES::AcquireTexture() {
    if (!IsDefaultTexture(system.texture) || textureName.empty()) return;
    system.texture = AcquireSceneTexture(textureName);
}

void G_PARTICLES::ReleaseTexture() {
    if (IsDefaultTexture(system.texture)) return;
    ReleaseSceneTexture(system.texture);
    system.texture = DefaultTexture();
}

}  // namespace ZAR
