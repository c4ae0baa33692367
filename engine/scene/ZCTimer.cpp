/*
 * Counts frame time on update messages and fires at the duration; a finish-now message only moves
 * elapsed there, leaving the callback to the next update.
 */
#include "engine/scene/ZCTimer.h"

#include "engine/core/ZS_ENGINE_CALLBACKS.h"

namespace ZAR {

ZCTimer::ZCTimer(float duration, void* userValue, BotFunction callback)
    : userValue(userValue), callback(callback), duration(duration) {}

int32_t ZCTimer::HandleMessage(int32_t message, float, float, float, void*) {
    if (message == kMsgFinishNow) {
        elapsed = duration;
        return 0;
    }
    if (message != kMsgUpdate || !active) return 0;
    elapsed += FrameDelta();
    if (elapsed < duration) return 0;
    // Cleared before the callback, so an update sent from inside it does not fire the timer again.
    active = false;
    elapsed = 0.0f;
    if (callback != nullptr) callback(userValue);
    return kBotFinished;
}

}  // namespace ZAR
