#pragma once

#include "engine/scene/ZC_BASE.h"

namespace ZAR {

using BotFunction = void (*)(void* userValue);

// A one-shot timer: calls its callback once its duration has elapsed.
class ZCTimer : public ZC_BASE {
public:
    ZCTimer(float duration, void* userValue, BotFunction callback);
    int32_t HandleMessage(int32_t message, float x, float y, float z, void* data) override;

    void* userValue;
    BotFunction callback;
    float duration;
    float elapsed = 0.0f;
    bool active = true;
};

}  // namespace ZAR
