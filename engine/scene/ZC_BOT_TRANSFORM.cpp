/*
 * Blends a target's placement from a captured start to an end fixed at construction, by elapsed
 * time over duration. Without a delay the constructor captures the start itself. Step and
 * FinishNow both end in Finish, which writes the exact end and then lets go of the target.
 */
#include "engine/scene/ZC_BOT_TRANSFORM.h"

#include "engine/math/Curves.h"

namespace ZAR {

namespace {

// The twelve values; the parent stays.
void WritePlacement(ZS_TRANSFORM3& into, const ZS_TRANSFORM3& from) {
    // Copying the whole struct overwrites the parent too, so it is saved first and put back.
    ZS_TRANSFORM3* parent = into.parent;
    into = from;
    into.parent = parent;
}

}  // namespace

ZC_BOT_TRANSFORM::ZC_BOT_TRANSFORM(float duration, ZS_TRANSFORM3* target, const ZS_TRANSFORM3& end,
                                   float delay, const ZS_CALLBACK* startCallback)
    : BotTween("bot_transform", delay), target_(target), end_(end.GetWorld()), duration_(duration) {
    // Must come before CaptureStart, which calls this callback.
    CopyCallbackRecord(this->startCallback, startCallback);
    if (delay_ <= 0.0f) CaptureStart();
}

void ZC_BOT_TRANSFORM::CaptureStart() {
    if (target_ != nullptr) start_ = *target_;
    InvokeCallback(&startCallback);
}

int32_t ZC_BOT_TRANSFORM::Finish() {
    // Keeps the time past the duration, so a further Step comes straight back to Finish, where the
    // cleared target prevents a second write.
    elapsed_ = duration_ + 1.0f;
    if (target_ == nullptr) return Complete();
    WritePlacement(*target_, end_);
    target_ = nullptr;
    return Complete();
}

int32_t ZC_BOT_TRANSFORM::Step(float delta) {
    elapsed_ += delta;
    // No duration to divide by: the end at once.
    if (elapsed_ > duration_ || duration_ <= 0.0f) return Finish();
    // With a duration of 2 and 0.5 elapsed, t is 0.25.
    const float t = elapsed_ / duration_;
    if (target_ == nullptr) return kBotRunning;
    ZS_TRANSFORM3& x = *target_;
    const ZS_TRANSFORM3& a = start_;
    const ZS_TRANSFORM3& b = end_;
    x.posX = ClampedMix(a.posX, b.posX, t);
    x.posY = ClampedMix(a.posY, b.posY, t);
    x.posZ = ClampedMix(a.posZ, b.posZ, t);
    x.scaleX = ClampedMix(a.scaleX, b.scaleX, t);
    x.scaleY = ClampedMix(a.scaleY, b.scaleY, t);
    x.scaleZ = ClampedMix(a.scaleZ, b.scaleZ, t);
    x.rotX = ClampedMix(a.rotX, b.rotX, t);
    x.rotY = ClampedMix(a.rotY, b.rotY, t);
    x.rotZ = ClampedMix(a.rotZ, b.rotZ, t);
    x.pivotX = ClampedMix(a.pivotX, b.pivotX, t);
    x.pivotY = ClampedMix(a.pivotY, b.pivotY, t);
    x.pivotZ = ClampedMix(a.pivotZ, b.pivotZ, t);
    return kBotRunning;
}

void ZC_BOT_TRANSFORM::FinishNow() {
    Finish();
}

}  // namespace ZAR
