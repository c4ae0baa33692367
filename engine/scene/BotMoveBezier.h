#pragma once

#include "engine/math/Transform.h"
#include "engine/math/Vector.h"
#include "engine/scene/BotTween.h"

namespace ZAR {

// Moves a transform along a Bezier curve from its position at the start. The duration and
// the speed are settled when the start is captured: a missing one follows from the other
// and the straight distance, and without both the move lasts 1 s.
class BotMoveBezier : public BotTween {
public:
    float duration() const { return duration_; }
    float speed() const { return speed_; }
    ZS_TRANSFORM3* target() const { return target_; }

protected:
    BotMoveBezier(const char* tweenName, ZS_TRANSFORM3* target, const ZS_VECTOR3& end,
                  float duration, float speed, float delay);

    // The curve point at t (the start at 0, the end at 1).
    virtual ZS_VECTOR3 PointAt(float t) const = 0;

    void CaptureStart() override;
    // Moves the target by the curve between t and t + delta / duration (at most the end).
    void Advance(float delta);
    void WriteEnd();
    void CaptureIfNoDelay();

    ZS_TRANSFORM3* target_;
    ZS_VECTOR3 start_;
    ZS_VECTOR3 end_;
    float duration_;
    float speed_;
    float remaining_ = 0.0f;
    float t_ = 0.0f;
};

class ZC_BOT_MOVE_CUBEBEZIER : public BotMoveBezier {
public:
    ZC_BOT_MOVE_CUBEBEZIER(ZS_TRANSFORM3* target, const ZS_VECTOR3& control1,
                           const ZS_VECTOR3& control2, const ZS_VECTOR3& end, float duration,
                           float speed, float delay = 0.0f);

protected:
    ZS_VECTOR3 PointAt(float t) const override;
    int32_t Step(float delta) override;
    void FinishNow() override;

private:
    ZS_VECTOR3 control1_;
    ZS_VECTOR3 control2_;
};

class ZC_BOT_MOVE_QUADBEZIER : public BotMoveBezier {
public:
    ZC_BOT_MOVE_QUADBEZIER(ZS_TRANSFORM3* target, const ZS_VECTOR3& control, const ZS_VECTOR3& end,
                           float duration, float speed, float delay = 0.0f);

protected:
    ZS_VECTOR3 PointAt(float t) const override;
    int32_t Step(float delta) override;
    void FinishNow() override;

private:
    ZS_VECTOR3 control_;
};

}  // namespace ZAR
