/*
 * Moves each channel of a packed colour from a captured start to the end colour in proportion to
 * elapsed time. The base class does the timing and arithmetic; the derived classes reach the
 * target through HasTarget, ReadColor and WriteColor. Step writes the colour for the time before
 * its delta, so the first interpolated step shows the start.
 */
#include "engine/scene/ZC_BOT_COLOR.h"

namespace ZAR {

namespace {

// Index 0 is the top byte: for 0x80FF4000, index 0 gives 0x80 and index 2 gives 0x40.
int32_t Channel(uint32_t argb, int index) {
    return int32_t((argb >> (24 - 8 * index)) & 0xff);
}

}  // namespace

BotColorBase::BotColorBase(float duration, uint32_t end, float delay)
    : BotTween("bot_color", delay), end_(end), duration_(duration), remaining_(duration) {}

void BotColorBase::CaptureIfNoDelay() {
    if (delay_ <= 0.0f) CaptureStart();
}

void BotColorBase::CaptureStart() {
    if (!HasTarget()) return;
    const uint32_t start = ReadColor();
    for (int c = 0; c < 4; ++c) {
        start_[c] = Channel(start, c);
        difference_[c] = Channel(end_, c) - start_[c];
    }
}

int32_t BotColorBase::Finish() {
    remaining_ = 0.0f;
    if (HasTarget()) WriteColor(end_);
    return Complete();
}

int32_t BotColorBase::Step(float delta) {
    // Also catches a duration of 0 before it becomes a divisor.
    if (remaining_ <= 0.0f) return Finish();
    const float fraction = elapsed_ / duration_;
    uint32_t argb = 0;
    for (int c = 0; c < 4; ++c) {
        // From 200 to 100 the difference is -100, so a fraction of 0.25 gives 175.
        int32_t value = int32_t(float(start_[c]) + float(difference_[c]) * fraction);
        // Keeps the value within its byte, so packing cannot disturb the other channels.
        value = value < 0 ? 0 : (value > 255 ? 255 : value);
        argb = argb << 8 | uint32_t(value);
    }
    if (HasTarget()) WriteColor(argb);
    elapsed_ += delta;
    remaining_ -= delta;
    return kBotRunning;
}

void BotColorBase::FinishNow() {
    Finish();
}

ZC_BOT_COLOR::ZC_BOT_COLOR(float duration, const ColorSpan& target, uint32_t end, float delay)
    : BotColorBase(duration, end, delay), target_(target) {
    // Not called by the base constructor, because the capture uses virtuals that are still pure
    // there.
    CaptureIfNoDelay();
}

ZC_BOT_COLOR* ZC_BOT_COLOR::Create(const ColorSpan& target, float duration, float delay,
                                   uint32_t end) {
    return new ZC_BOT_COLOR(duration, target, end, delay);
}

ZC_BOT_COLOR_ZS::ZC_BOT_COLOR_ZS(float duration, uint32_t* target, uint32_t end, float delay)
    : BotColorBase(duration, end, delay), target_(target) {
    CaptureIfNoDelay();
}

}  // namespace ZAR
