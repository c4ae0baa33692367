#pragma once

#include <pugixml.hpp>
#include <string>

#include "engine/graphics/ZC_PARTICLE_SYSTEM.h"

namespace ZAR {

// A particle system read from a particle description, with its texture by resource name.
class G_PARTICLES {
public:
    G_PARTICLES();
    // The name and the system's settings; the copy holds no texture reference.
    G_PARTICLES(const G_PARTICLES& other);
    G_PARTICLES& operator=(const G_PARTICLES& other);
    virtual ~G_PARTICLES();

    // The system's description, then the "texture" attribute into the name.
    bool Load(const pugi::xml_node& element);
    // Binds the named texture with one reference while on the default texture.
    void AcquireTexture();
    void ReleaseTexture();

    std::string textureName;
    ZC_PARTICLE_SYSTEM_EX system;
};

}  // namespace ZAR
