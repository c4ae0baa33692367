/*
 * Handles the messages shared by the tweens: an update first wears down the delay, then goes to
 * the derived Step until Complete has marked the tween finished. Both Step and FinishNow are
 * expected to end through Complete, which calls the completion.
 */
#include "engine/scene/BotTween.h"

#include "engine/core/ZS_ENGINE_CALLBACKS.h"

namespace ZAR {

void CopyCallbackRecord(ZS_CALLBACK& into, const void* data) {
    if (data == nullptr) return;
    const auto* record = static_cast<const ZS_CALLBACK*>(data);
    into.userValue = record->userValue;
    into.name = record->name;
    into.function = record->function;
}

BotTween::BotTween(const char* tweenName, float delay) : delay_(delay) {
    if (tweenName != nullptr) name = tweenName;
    priority = kTweenPriority;
    drawLevel = 0;
}

BotTween::~BotTween() {
    completion.name.clear();
}

int32_t BotTween::Complete() {
    if (finished_) return kBotFinished;
    // Set before the callback, so a finish message sent from inside it cannot call the completion
    // again.
    finished_ = true;
    InvokeCallback(&completion);
    return kBotFinished;
}

int32_t BotTween::HandleMessage(int32_t message, float, float, float, void* data) {
    switch (message) {
        case kMsgUpdate: {
            if (finished_) return kBotFinished;
            const float delta = FrameDelta();
            if (delay_ > 0.0f) {
                delay_ -= delta;
                // This update only captures the start; the first Step follows on the next one.
                // Time beyond the delay is dropped: delay 0.1 with delta 0.25 loses 0.15.
                if (delay_ <= 0.0f) CaptureStart();
                return kBotRunning;
            }
            return Step(delta);
        }
        case kMsgSetCompletion:
            CopyCallbackRecord(completion, data);
            return 0;
        case kMsgFinishNow:
            if (!finished_) FinishNow();
            return 0;
        default:
            return 0;
    }
}

}  // namespace ZAR
