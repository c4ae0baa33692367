#pragma once

#include "engine/math/Transform.h"
#include "engine/scene/ZCBot.h"

namespace ZAR {

// A damped pulse of a transform's x and y scale: a rise from the base to the peak, then a
// decaying oscillation around the peak.
class ZCBot_Blob : public ZCBot {
public:
    ZCBot_Blob(float duration, float amplitude, ZS_TRANSFORM3* target, float frequency,
               float damping, float baseScale, float peakScale, float delay);

    int32_t Update(float delta) override;
    void Finish() override;

    ZS_TRANSFORM3* target;
    float duration;
    float elapsed = 0.0f;
    float frequency;
    float amplitude;
    float damping;
    float baseScale;
    float peakScale;
    bool oscillating = false;
    bool repeat = false;

private:
    void WriteScale(float scale);
};

}  // namespace ZAR
