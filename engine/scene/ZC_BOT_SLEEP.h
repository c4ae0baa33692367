#pragma once

#include <cstdint>

#include "engine/scene/BotTween.h"

namespace ZAR {

// Waits its duration, then writes a value through an optional word pointer and calls its
// completion.
class ZC_BOT_SLEEP : public BotTween {
public:
    explicit ZC_BOT_SLEEP(float duration, const ZS_CALLBACK* callback = nullptr,
                          uint32_t value = 0);

    // Set by the owner; none when constructed.
    uint32_t* target = nullptr;

protected:
    int32_t Step(float delta) override;
    void FinishNow() override;

private:
    int32_t Finish();

    float remaining_;
    uint32_t value_;
};

}  // namespace ZAR
