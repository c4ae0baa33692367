#pragma once

#include <bit>
#include <cstdint>

#include "engine/core/ZS_CALLBACK.h"
#include "engine/scene/ZC_BASE.h"

namespace ZAR {

// Every tween sorts first in a priority-ordered list.
inline constexpr float kTweenPriority = std::bit_cast<float>(uint32_t(0x7F7FC99E));

// Copies user value, name and function of the record that message 38 carries.
void CopyCallbackRecord(ZS_CALLBACK& into, const void* data);

// The common frame of the ZC_BOT_* tweens: the start delay, message 38, and a completion
// that is called once whichever way the tween ends. Once finished, an update answers -113
// and touches nothing.
class BotTween : public ZC_BASE {
public:
    ~BotTween() override;
    int32_t HandleMessage(int32_t message, float x, float y, float z, void* data) override;

    bool IsFinished() const { return finished_; }
    float delay() const { return delay_; }

    ZS_CALLBACK completion;

protected:
    BotTween(const char* tweenName, float delay);

    // One update after the delay.
    virtual int32_t Step(float delta) = 0;
    // Message 45; the default does nothing (the tween ignores it).
    virtual void FinishNow() {}
    // The delay has run out.
    virtual void CaptureStart() {}

    // Marks the tween finished and calls the completion; -113.
    int32_t Complete();

    float delay_ = 0.0f;

private:
    bool finished_ = false;
};

}  // namespace ZAR
