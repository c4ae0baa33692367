#pragma once

#include "tools/sound/Wave.h"

namespace soundtool {

// A small Schroeder/Freeverb-style room: eight damped combs and four all-passes per channel.
class Reverb {
public:
    // size 0..1 (decay), damping 0..1 (darker tail), wet: level of the room against the dry signal.
    Reverb(double size, double damping, double wet);

    // Adds the room to a sound, growing it by tailSeconds so the tail can ring out.
    void ApplyWithTail(Wave& wave, double tailSeconds) const;
    // Adds the room to a loop: the tail of the end rings on into the start, as when it repeats.
    void ApplyLooped(Wave& wave) const;

private:
    void Apply(Wave& wave, bool looped) const;

    double feedback_;
    double damping_;
    double wet_;
};

}  // namespace soundtool
