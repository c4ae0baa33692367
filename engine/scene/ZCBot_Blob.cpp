/*
 * Drives a transform's scale from elapsed / duration in two phases, a linear rise to the peak and
 * then a damped sine around it, with oscillating as the memory of the phase. With repeat set, the
 * end of the duration resets both and the completion is not called.
 */
#include "engine/scene/ZCBot_Blob.h"

#include <cmath>
#include <numbers>

namespace ZAR {

ZCBot_Blob::ZCBot_Blob(float duration, float amplitude, ZS_TRANSFORM3* target, float frequency,
                       float damping, float baseScale, float peakScale, float delay)
    : ZCBot(delay),
      target(target),
      duration(duration),
      frequency(frequency),
      amplitude(amplitude),
      damping(damping),
      baseScale(baseScale),
      peakScale(peakScale) {
    name = "ZCBot_Blob";
}

void ZCBot_Blob::WriteScale(float scale) {
    if (target == nullptr) return;
    target->scaleX = scale;
    target->scaleY = scale;
    target->scaleZ = 1.0f;
}

int32_t ZCBot_Blob::Update(float delta) {
    if (elapsed <= duration) {
        // Without a duration the pulse is at its end at once.
        const float u = duration > 0.0f ? elapsed / duration : 1.0f;
        float scale;
        if (!oscillating) {
            // The frequency also sets the pace of the rise, which meets the peak at u = 1 /
            // frequency. With base 1, peak 2 and frequency 4 that is u 0.25, where the sine below
            // is at zero, so the phases join without a jump.
            scale = baseScale + (peakScale - baseScale) * u * frequency;
            // The comparison turns round for a peak below the base, so a shrinking pulse works
            // too.
            const bool reached = peakScale >= baseScale ? scale >= peakScale : scale <= peakScale;
            if (reached) oscillating = true;
        } else {
            const float turn = 2.0f * std::numbers::pi_v<float>;
            scale = peakScale +
                    amplitude * std::sin(turn * frequency * u) / std::exp(turn * damping * u);
        }
        WriteScale(scale);
        elapsed += delta;
        return kBotRunning;
    }
    if (!repeat) {
        CallCompletion();
        return kBotFinished;
    }
    oscillating = false;
    elapsed = 0.0f;
    WriteScale(baseScale);
    return kBotRunning;
}

void ZCBot_Blob::Finish() {
    if (repeat) return;
    elapsed = duration;
    if (target == nullptr) return;
    target->scaleX = peakScale;
    target->scaleY = peakScale;
}

}  // namespace ZAR
