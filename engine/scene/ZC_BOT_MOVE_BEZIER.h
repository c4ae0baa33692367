#pragma once

#include "engine/runtime/Transform.h"
#include "engine/runtime/Vector.h"
#include "engine/scene/ZC_BOT_TWEEN.h"

namespace ZAR {

// Moves a transform along a Bezier curve from its position at the start. The duration and
// the speed are settled when the start is captured: a missing one follows from the other
// and the straight distance, and without both the move lasts 1 s.
class ZC_BOT_MOVE_BEZIER_BASE : public ZC_BOT_TWEEN {
public:
    float duration() const { return duration_; }
    float speed() const { return speed_; }
    ZS_TRANSFORM3* target() const { return target_; }

protected:
    ZC_BOT_MOVE_BEZIER_BASE(const char* tweenName, ZS_TRANSFORM3* target, const ZS_VECTOR3& end,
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

class ZC_BOT_MOVE_CUBEBEZIER : public ZC_BOT_MOVE_BEZIER_BASE {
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

class ZC_BOT_MOVE_QUADBEZIER : public ZC_BOT_MOVE_BEZIER_BASE {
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
