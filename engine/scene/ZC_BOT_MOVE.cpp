/*
 * Moves a transform's position from a captured start to the end point by elapsed time. Step places
 * the target for the time before its delta, then advances. WriteEnd sets the exact end and drops
 * the target, so later calls no longer move it.
 */
#include "engine/scene/ZC_BOT_MOVE.h"

#include <cmath>

#include "engine/math/Curves.h"

namespace ZAR {

ZC_BOT_MOVE::ZC_BOT_MOVE(ZS_TRANSFORM3* target, const ZS_VECTOR3& end, float duration, float speed,
                         float delay)
    : BotTween("bot_move", delay), target_(target), end_(end), duration_(duration) {
    // A duration of 0 is derived from the speed: an offset of (3, 4, 0) at speed 2.5 takes 5 / 2.5
    // = 2. The distance is measured now, even when a delay puts off the capture of the start.
    if (duration_ == 0.0f) {
        if (speed != 0.0f && target_ != nullptr) {
            const float dx = end.x - target_->posX;
            const float dy = end.y - target_->posY;
            const float dz = end.z - target_->posZ;
            duration_ = std::sqrt(dx * dx + dy * dy + dz * dz) / speed;
        } else {
            duration_ = 1.0f;
        }
    }
    if (delay_ <= 0.0f) CaptureStart();
}

void ZC_BOT_MOVE::CaptureStart() {
    if (target_ == nullptr) return;
    start_ = {target_->posX, target_->posY, target_->posZ};
}

void ZC_BOT_MOVE::WriteEnd() {
    if (target_ != nullptr) {
        target_->posX = end_.x;
        target_->posY = end_.y;
        target_->posZ = end_.z;
    }
    target_ = nullptr;
}

int32_t ZC_BOT_MOVE::Step(float delta) {
    // With duration 1 and delta 0.5, three steps use t 0, 0.5 and 1, and the fourth completes.
    if (elapsed_ <= duration_) {
        // No duration left to divide by: the end at once.
        const float t = duration_ > 0.0f ? elapsed_ / duration_ : 1.0f;
        if (target_ != nullptr) {
            target_->posX = ClampedMix(start_.x, end_.x, t);
            target_->posY = ClampedMix(start_.y, end_.y, t);
            target_->posZ = ClampedMix(start_.z, end_.z, t);
        }
        elapsed_ += delta;
        return kBotRunning;
    }
    WriteEnd();
    return Complete();
}

void ZC_BOT_MOVE::FinishNow() {
    // Past the duration, so a later Step takes the end branch instead of interpolating.
    elapsed_ = duration_ + 1.0f;
    WriteEnd();
    Complete();
}

}  // namespace ZAR
