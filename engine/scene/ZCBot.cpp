/*
 * Runs a bot in two stages through a member function pointer: the wait only updates the bot's own
 * list, until the timer in it calls OnDelayElapsed, which selects StepRun and calls Start.
 */
#include "engine/scene/ZCBot.h"

#include "engine/core/ZS_ENGINE_CALLBACKS.h"

namespace ZAR {

ZCBot::ZCBot(float delay) : delay(delay) {
    bots_.Add(new ZCTimer(delay, this, &ZCBot::OnDelayElapsed));
}

void ZCBot::OnDelayElapsed(void* bot) {
    auto* self = static_cast<ZCBot*>(bot);
    self->step_ = &ZCBot::StepRun;
    self->started_ = true;
    self->Start();
}

int32_t ZCBot::StepWaitDelay() {
    bots_.Update();
    return 0;
}

int32_t ZCBot::StepRun() {
    // Comes first so that Update already sees what the bots in the list did this frame.
    bots_.Update();
    return Update(FrameDelta());
}

int32_t ZCBot::HandleMessage(int32_t message, float, float, float, void*) {
    if (message == kMsgUpdate) return (this->*step_)();
    if (message == kMsgFinishNow) Finish();
    return 0;
}

}  // namespace ZAR
