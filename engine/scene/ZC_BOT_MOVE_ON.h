#pragma once

#include "engine/math/Transform.h"
#include "engine/scene/BotTween.h"

namespace ZAR {

// Moves a transform by (dx, dy) in steps proportional to the frame delta; it never snaps,
// has no start delay and ignores message 45.
class ZC_BOT_MOVE_ON : public BotTween {
public:
    ZC_BOT_MOVE_ON(float duration, float speed, ZS_TRANSFORM3* target, float dx, float dy);

    float duration() const { return duration_; }
    float speed() const { return speed_; }

protected:
    int32_t Step(float delta) override;

private:
    ZS_TRANSFORM3* target_;
    float dx_;
    float dy_;
    float duration_;
    float speed_;
    float remaining_;
};

}  // namespace ZAR
