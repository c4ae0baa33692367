/*
 * Adds up time and reports the interpolated value on each running update; Finish handles both the
 * timed and the early ending.
 */
#include "engine/scene/ZCBot_LerpTick.h"

namespace ZAR {

float LerpValue(const float& begin, const float& end, float t) {
    return begin + (end - begin) * t;
}

ZS_COLORf LerpValue(const ZS_COLORf& begin, const ZS_COLORf& end, float t) {
    // Clamped to the exact endpoints here; the float overload above extrapolates instead.
    if (t <= 0.0f) return begin;
    if (t >= 1.0f) return end;
    return {begin.r + (end.r - begin.r) * t, begin.g + (end.g - begin.g) * t,
            begin.b + (end.b - begin.b) * t, begin.a + (end.a - begin.a) * t};
}

template <class T>
int32_t ZCBot_LerpTick<T>::Update(float delta) {
    if (finished_) return kBotFinished;
    elapsed += delta;
    // Checked before the division, so a time of 0 finishes without dividing by it.
    if (elapsed >= time) {
        Finish();
        return kBotFinished;
    }
    current = LerpValue(begin, end, elapsed / time);
    Report(current);
    return kBotRunning;
}

template <class T>
void ZCBot_LerpTick<T>::Finish() {
    // Finishing twice (message 45, then the end of the time) reports once.
    if (finished_) return;
    // Set before the callbacks, so a Finish called from one of them returns at once.
    finished_ = true;
    current = end;
    Report(end);
    CallCompletion();
}

template class ZCBot_LerpTick<float>;
template class ZCBot_LerpTick<ZS_COLORf>;

}  // namespace ZAR
