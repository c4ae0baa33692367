#pragma once

#include "engine/scene/ZCBot.h"

namespace ZAR {

// Calls its completion once its time has passed.
class ZCBot_Tick : public ZCBot {
public:
    explicit ZCBot_Tick(float time = 0.0f, float delay = 0.0f) : ZCBot(delay), time(time) {}

    int32_t Update(float delta) override;
    void Finish() override { elapsed = time; }

    float time;
    float elapsed = 0.0f;
};

}  // namespace ZAR
