/*
 * Fills the flight settings from one XML element, putting the numbers back to zero and the
 * particles back to empty first, so that a second load keeps nothing of the one before.
 */
#include "game/gameplay/HintFlight.h"

#include <cstdio>
#include <utility>

#include "game/gameplay/DataValues.h"

bool HintFlight::Load(const pugi::xml_node& hintFly) {
    if (!hintFly) return false;
    constexpr const char* kWhere = "hint_fly";
    deflection1 = 0;
    deflection2 = 0;
    speed = 0.0f;
    gameplay::ReadWholeNumber(hintFly, "deflection1", deflection1, kWhere);
    gameplay::ReadWholeNumber(hintFly, "deflection2", deflection2, kWhere);
    gameplay::ReadNumber(hintFly, "speed", speed, kWhere);
    // Missing particles are only reported on stderr. They do not fail the load, so a true result
    // means no more than that the element was there.
    for (auto [particles, name] : {std::pair{&finishParticles, "particles_finish"},
                                   std::pair{&followParticles, "particles_follow"}}) {
        *particles = ZAR::G_PARTICLES();
        if (!particles->Load(hintFly.child(name)))
            std::fprintf(stderr, "%s: no \"%s\" with a \"texture\"; no such particles\n", kWhere,
                         name);
    }
    return true;
}
