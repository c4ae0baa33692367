/*
 * Moves a target by adding a share of an offset on each step, with the time and speed settled once
 * in the constructor. The position is never computed from a stored start, so changes made by other
 * code between steps are kept.
 */
#include "engine/scene/ZC_BOT_MOVE_ON.h"

#include <cmath>

namespace ZAR {

ZC_BOT_MOVE_ON::ZC_BOT_MOVE_ON(float duration, float speed, ZS_TRANSFORM3* target, float dx,
                               float dy)
    : BotTween(nullptr, 0.0f),
      target_(target),
      dx_(dx),
      dy_(dy),
      duration_(duration),
      speed_(speed) {
    const float length = std::sqrt(dx * dx + dy * dy);
    if (duration_ == 0.0f && speed_ == 0.0f) {
        duration_ = 1.0f;
        speed_ = length;
    } else if (duration_ == 0.0f) {
        // An offset of (3, 4) has length 5, so at speed 10 the move lasts 0.5 s.
        duration_ = length / speed_;
    } else if (speed_ == 0.0f) {
        speed_ = length / duration_;
    }
    remaining_ = duration_;
}

int32_t ZC_BOT_MOVE_ON::Step(float delta) {
    remaining_ -= delta;
    if (remaining_ < 0.0f) return Complete();
    // Without a duration there is nothing to move by.
    if (target_ != nullptr && duration_ > 0.0f) {
        target_->posX += dx_ / duration_ * delta;
        target_->posY += dy_ / duration_ * delta;
    }
    return kBotRunning;
}

}  // namespace ZAR
