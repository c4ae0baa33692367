#pragma once

#include "engine/math/Transform.h"
#include "engine/math/Vector.h"
#include "engine/scene/BotTween.h"

namespace ZAR {

// Moves a transform's position in a straight line to an end point.
class ZC_BOT_MOVE : public BotTween {
public:
    // A duration of 0 becomes the distance to the end over the speed, or 1 s without a speed.
    ZC_BOT_MOVE(ZS_TRANSFORM3* target, const ZS_VECTOR3& end, float duration, float speed = 0.0f,
                float delay = 0.0f);

    ZS_TRANSFORM3* target() const { return target_; }
    float duration() const { return duration_; }

protected:
    int32_t Step(float delta) override;
    void FinishNow() override;
    void CaptureStart() override;

private:
    void WriteEnd();

    ZS_TRANSFORM3* target_;
    ZS_VECTOR3 start_;
    ZS_VECTOR3 end_;
    float elapsed_ = 0.0f;
    float duration_;
};

}  // namespace ZAR
