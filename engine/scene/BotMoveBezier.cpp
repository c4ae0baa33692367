/*
 * Moves a transform along a quadratic or cubic Bezier curve by adding, on each update, the
 * difference between two curve points to its position. CaptureStart has to run before the first
 * Step, because it fixes the start point, the duration and the progress that Step and Advance work
 * on. It is called from the derived constructor or, with a delay, by BotTween when the delay runs
 * out. The quadratic tween writes the exact end point when its time is up, the cubic one only when
 * it is finished early.
 */
#include "engine/scene/BotMoveBezier.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Curves.h"

namespace ZAR {

BotMoveBezier::BotMoveBezier(const char* tweenName, ZS_TRANSFORM3* target, const ZS_VECTOR3& end,
                             float duration, float speed, float delay)
    : BotTween(tweenName, delay), target_(target), end_(end), duration_(duration), speed_(speed) {}

// For the bodies of the derived constructors: HandleMessage captures the start only when a
// positive delay runs out, so a tween without one would never get its duration.
void BotMoveBezier::CaptureIfNoDelay() {
    if (delay_ <= 0.0f) CaptureStart();
}

void BotMoveBezier::CaptureStart() {
    if (target_ != nullptr) start_ = {target_->posX, target_->posY, target_->posZ};
    const float dx = end_.x - start_.x;
    const float dy = end_.y - start_.y;
    const float dz = end_.z - start_.z;
    // The straight line, not the length of the curve: on a bent path the target travels faster on
    // average than speed_ says.
    const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    const bool hasDuration = duration_ != 0.0f;
    const bool hasSpeed = speed_ != 0.0f;
    // With a distance of 100, a duration of 4 gives speed 25, and a speed of 50 gives duration 2.
    // If both are set, both stay and the duration alone drives the motion.
    if (hasDuration && !hasSpeed) {
        speed_ = distance / duration_;
    } else if (!hasDuration && hasSpeed) {
        duration_ = distance / speed_;
    } else if (!hasDuration && !hasSpeed) {
        duration_ = 1.0f;
        speed_ = distance;
    }
    remaining_ = duration_;
    t_ = 0.0f;
}

void BotMoveBezier::Advance(float delta) {
    // Guards the division below; a target already at its end point gets duration 0 from a given
    // speed.
    if (duration_ <= 0.0f) return;
    // With duration 2 and delta 0.5, t_ grows by 0.25. The clamp keeps a long last frame from
    // running past the end point.
    const float next = std::min(t_ + delta / duration_, 1.0f);
    if (target_ != nullptr && next > t_) {
        // Adding differences keeps movement that others apply to the same transform; from t 0 to 1
        // the steps sum to end_ - start_.
        const ZS_VECTOR3 a = PointAt(t_);
        const ZS_VECTOR3 b = PointAt(next);
        target_->posX += b.x - a.x;
        target_->posY += b.y - a.y;
        target_->posZ += b.z - a.z;
    }
    t_ = next;
}

void BotMoveBezier::WriteEnd() {
    if (target_ == nullptr) return;
    target_->posX = end_.x;
    target_->posY = end_.y;
    target_->posZ = end_.z;
}

ZC_BOT_MOVE_CUBEBEZIER::ZC_BOT_MOVE_CUBEBEZIER(ZS_TRANSFORM3* target, const ZS_VECTOR3& control1,
                                               const ZS_VECTOR3& control2, const ZS_VECTOR3& end,
                                               float duration, float speed, float delay)
    : BotMoveBezier("bot_move_cubebezier", target, end, duration, speed, delay),
      control1_(control1),
      control2_(control2) {
    CaptureIfNoDelay();
}

ZS_VECTOR3 ZC_BOT_MOVE_CUBEBEZIER::PointAt(float t) const {
    ZS_VECTOR3 out;
    CubicBezierPoint(out, start_, control1_, control2_, end_, t);
    return out;
}

// Tests the time before it moves, so completion comes one update after the time is used up: with
// duration 1 and delta 0.5, two updates move and the third completes.
int32_t ZC_BOT_MOVE_CUBEBEZIER::Step(float delta) {
    // The position arrives by the summed steps; it is not set to the end point.
    if (remaining_ <= 0.0f) {
        remaining_ = 0.0f;
        return Complete();
    }
    Advance(delta);
    remaining_ -= delta;
    return kBotRunning;
}

void ZC_BOT_MOVE_CUBEBEZIER::FinishNow() {
    remaining_ = 0.0f;
    WriteEnd();
    Complete();
}

ZC_BOT_MOVE_QUADBEZIER::ZC_BOT_MOVE_QUADBEZIER(ZS_TRANSFORM3* target, const ZS_VECTOR3& control,
                                               const ZS_VECTOR3& end, float duration, float speed,
                                               float delay)
    : BotMoveBezier("bot_move_quadbezier", target, end, duration, speed, delay), control_(control) {
    CaptureIfNoDelay();
}

// The weights a, b and c sum to 1; at t 0.5 they are 0.25, 0.5 and 0.25.
ZS_VECTOR3 ZC_BOT_MOVE_QUADBEZIER::PointAt(float t) const {
    const float u = 1.0f - t;
    const float a = u * u;
    const float b = 2.0f * t * u;
    const float c = t * t;
    return {a * start_.x + b * control_.x + c * end_.x, a * start_.y + b * control_.y + c * end_.y,
            a * start_.z + b * control_.z + c * end_.z};
}

// Takes the time off first, so the update that uses it up also completes: with duration 1 and
// delta 0.5, that is the second one.
int32_t ZC_BOT_MOVE_QUADBEZIER::Step(float delta) {
    remaining_ -= delta;
    if (remaining_ <= 0.0f) {
        remaining_ = 0.0f;
        WriteEnd();
        return Complete();
    }
    Advance(delta);
    return kBotRunning;
}

void ZC_BOT_MOVE_QUADBEZIER::FinishNow() {
    remaining_ = 0.0f;
    // Written before Complete, so the completion callback already finds the target at its end
    // point.
    WriteEnd();
    Complete();
}

}  // namespace ZAR
