#pragma once

#include "engine/math/Transform.h"
#include "engine/math/Vector.h"
#include "engine/scene/ZCBot.h"

namespace ZAR {

class ZCPropertyMap;

// Moves a transform back and forth between begin and end, one leg (a ZCBot_Move) at a
// time with a pause between legs, until it is finished; its completion runs after every
// leg.
class ZCBot_MoveLoop : public ZCBot {
public:
    ZCBot_MoveLoop(ZS_TRANSFORM3* target, const ZS_VECTOR3& begin, const ZS_VECTOR3& end,
                   float time, float delayStep, float delay);
    // From a bot description (also "delay_step"); none without a target.
    static ZCBot_MoveLoop* CreateFromProperties(const ZCPropertyMap& description,
                                                ZS_TRANSFORM3* target);

    void Start() override;
    int32_t Update(float delta) override;
    void Finish() override;

    ZS_VECTOR3 begin;
    ZS_VECTOR3 end;
    float time;
    float delayStep;
    bool goalIsEnd = true;
    ZS_TRANSFORM3* target;

private:
    static void OnLegFinished(void* loop);
    void StartLeg(const ZS_VECTOR3& from, float legDelay);
};

}  // namespace ZAR
