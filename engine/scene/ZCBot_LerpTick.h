#pragma once

#include "engine/math/Color.h"
#include "engine/scene/ZCBot.h"

namespace ZAR {

// Interpolates a value from begin to end over its time and reports each value to a step
// callback; the end value is reported exactly once, before the completion.
template <class T>
class ZCBot_LerpTick : public ZCBot {
public:
    using StepCallback = void (*)(void* user, const T* value);

    ZCBot_LerpTick(float time, const T& begin, const T& end, float delay, void* stepUser,
                   StepCallback stepCallback)
        : ZCBot(delay),
          begin(begin),
          end(end),
          current(begin),
          time(time),
          stepUser(stepUser),
          stepCallback(stepCallback) {}

    int32_t Update(float delta) override;
    void Finish() override;

    T begin;
    T end;
    T current;
    float time;
    float elapsed = 0.0f;
    void* stepUser;
    StepCallback stepCallback;

private:
    void Report(const T& value) {
        if (stepCallback != nullptr) stepCallback(stepUser, &value);
    }

    bool finished_ = false;
};

float LerpValue(const float& begin, const float& end, float t);
ZS_COLORf LerpValue(const ZS_COLORf& begin, const ZS_COLORf& end, float t);

extern template class ZCBot_LerpTick<float>;
extern template class ZCBot_LerpTick<ZS_COLORf>;

}  // namespace ZAR
