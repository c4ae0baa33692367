#pragma once

#include "engine/scene/ZCTimer.h"
#include "engine/scene/ZC_BASE.h"
#include "engine/scene/ZC_BOT_LIST.h"

namespace ZAR {

// A timed action: waits its start delay (a timer in its own list), then calls Start once
// and Update every frame until Update answers -113. Its own list runs before each step and
// may hold auxiliary bots; it is deleted with the bot.
class ZCBot : public ZC_BASE {
public:
    explicit ZCBot(float delay);

    int32_t HandleMessage(int32_t message, float x, float y, float z, void* data) override;

    virtual void Start() {}
    // 0 running, -113 finished.
    virtual int32_t Update(float delta) = 0;
    virtual void ReservedHook() {}
    virtual void Finish() = 0;

    bool IsStarted() const { return started_; }
    ZC_BOT_LIST& bots() { return bots_; }

    // Set by the owner.
    void* userValue = nullptr;
    BotFunction completion = nullptr;
    float delay;

protected:
    void CallCompletion() {
        if (completion != nullptr) completion(userValue);
    }
    // Run from the next update on without calling Start.
    void SkipDelay() { step_ = &ZCBot::StepRun; }

    ZC_BOT_LIST bots_;

private:
    static void OnDelayElapsed(void* bot);
    int32_t StepWaitDelay();
    int32_t StepRun();

    int32_t (ZCBot::*step_)() = &ZCBot::StepWaitDelay;
    bool started_ = false;
};

}  // namespace ZAR
