/*
 * Restarts a frame animation once the delay is over, advances it on each update and ends the bot
 * with its completion when the animation no longer plays.
 */
#include "engine/scene/ZCBot_Animation.h"

#include "engine/core/ZCPropertyMap.h"

namespace ZAR {

ZCBot_Animation::ZCBot_Animation(BotAnimation* animation, float delay)
    : ZCBot(delay), animation(animation) {}

ZCBot_Animation* ZCBot_Animation::CreateFromProperties(const ZCPropertyMap& description,
                                                       BotAnimation* animation) {
    if (animation == nullptr) return nullptr;
    return new ZCBot_Animation(animation, description.GetFloat("delay"));
}

void ZCBot_Animation::Start() {
    if (animation != nullptr) animation->Restart();
}

int32_t ZCBot_Animation::Update(float) {
    if (animation != nullptr) {
        // Advanced before the test, so the bot ends in the same update in which the animation
        // stops.
        animation->Update();
        if (animation->IsPlaying()) return kBotRunning;
    }
    CallCompletion();
    return kBotFinished;
}

}  // namespace ZAR
