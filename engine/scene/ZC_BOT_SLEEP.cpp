/*
 * Counts frame deltas down to zero. The natural end and the forced one both go through Finish, so
 * the value is written before Complete is called.
 */
#include "engine/scene/ZC_BOT_SLEEP.h"

namespace ZAR {

ZC_BOT_SLEEP::ZC_BOT_SLEEP(float duration, const ZS_CALLBACK* callback, uint32_t value)
    : BotTween("bot_sleep", 0.0f), remaining_(duration), value_(value) {
    CopyCallbackRecord(completion, callback);
}

int32_t ZC_BOT_SLEEP::Finish() {
    remaining_ = 0.0f;
    if (target != nullptr) *target = value_;
    return Complete();
}

int32_t ZC_BOT_SLEEP::Step(float delta) {
    remaining_ -= delta;
    if (remaining_ <= 0.0f) return Finish();
    return kBotRunning;
}

void ZC_BOT_SLEEP::FinishNow() {
    Finish();
}

}  // namespace ZAR
