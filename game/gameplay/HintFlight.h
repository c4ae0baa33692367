#pragma once

#include <cstdint>
#include <pugixml.hpp>

#include "engine/graphics/G_PARTICLES.h"

// How the hint flies from its control to its cell: the deflections of the curve's two
// control points, the speed, the burst where it lands and the trail that follows it; read from
// the effects file's "hint_fly".
struct HintFlight {
    int32_t deflection1 = 0;
    int32_t deflection2 = 0;
    float speed = 0.0f;
    ZAR::G_PARTICLES finishParticles;
    ZAR::G_PARTICLES followParticles;

    // "deflection1", "deflection2" (whole numbers) and "speed" (0 when missing), then the
    // particles of "particles_finish" and "particles_follow". False without an element.
    bool Load(const pugi::xml_node& hintFly);
};
