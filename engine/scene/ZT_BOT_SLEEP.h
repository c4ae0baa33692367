#pragma once

#include <cstdint>

#include "engine/scene/BotTween.h"

namespace ZAR {

// Waits its delay, then copies a value into a target (T::Assign) and calls its completion.
// Message 38 sets the completion; message 45 is ignored, so the copy happens only when the
// delay has run out.
template <class T>
class ZT_BOT_SLEEP : public BotTween {
public:
    ZT_BOT_SLEEP(T* target, float delay, const T& value)
        : BotTween("bot_sleep_template", 0.0f), target_(target), remaining_(delay), value_(value) {}

    const T& value() const { return value_; }
    T* target() const { return target_; }

protected:
    int32_t Step(float delta) override {
        remaining_ -= delta;
        if (remaining_ > 0.0f) return kBotRunning;
        if (target_ != nullptr) target_->Assign(value_);
        return Complete();
    }

private:
    T* target_;
    float remaining_;
    T value_;
};

}  // namespace ZAR
