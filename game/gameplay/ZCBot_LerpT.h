/*
 * Animates a float or a 2D point in a straight line over time. Each Update adds the elapsed
 * seconds and writes the target, until the duration is reached and the completion is called.
 */
#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/ZCBot.h"

inline float LerpValue(float a, float b, float t) {
    return a + (b - a) * t;
}
inline ZAR::ZS_VECTOR2 LerpValue(const ZAR::ZS_VECTOR2& a, const ZAR::ZS_VECTOR2& b, float t) {
    return {LerpValue(a.x, b.x, t), LerpValue(a.y, b.y, t)};
}

// Moves a value (a point) from `begin` to `end` over `duration` seconds, without a start delay.
template <class Value>
class ZCBot_LerpT : public ZAR::ZCBot {
public:
    ZCBot_LerpT(Value* target, Value begin, Value end, float duration)
        : ZCBot(0.0f), target(target), begin(begin), end(end), duration(duration) {}

    int32_t Update(float delta) override {
        elapsed += delta;
        // A duration of 0 or less gives 1, so the first Update writes the end value and finishes.
        // At 0.5 of 2 seconds t is 0.25, which takes 10 to 20 as far as 12.5.
        const float t = duration > 0.0f ? elapsed / duration : 1.0f;
        if (target) *target = t <= 0.0f ? begin : t >= 1.0f ? end : LerpValue(begin, end, t);
        if (elapsed < duration) return ZAR::kBotRunning;
        Finish();
        return ZAR::kBotFinished;
    }
    void Finish() override {
        elapsed = duration;
        CallCompletion();
    }

    Value* target;
    Value begin;
    Value end;
    float duration;
    float elapsed = 0.0f;
};
