#pragma once

#include "engine/scene/BotTargets.h"
#include "engine/scene/ZCBot.h"

namespace ZAR {

class ZCPropertyMap;

// Plays a frame animation from its start until it stops by itself.
class ZCBot_Animation : public ZCBot {
public:
    ZCBot_Animation(BotAnimation* animation, float delay);
    // From a bot description ("delay"); none without an animation.
    static ZCBot_Animation* CreateFromProperties(const ZCPropertyMap& description,
                                                 BotAnimation* animation);

    void Start() override;
    int32_t Update(float delta) override;
    void Finish() override {}

    BotAnimation* animation;
};

}  // namespace ZAR
