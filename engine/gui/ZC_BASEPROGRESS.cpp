/*
 * Reports a completion once for each change of the done flag from clear to set, as seen by
 * successive calls.
 */
#include "engine/gui/ZC_BASEPROGRESS.h"

#include <algorithm>
#include <cmath>

namespace ZAR {

void ZC_BASEPROGRESS::RunCompletion() {
    if (!done) {
        armed_ = true;
        return;
    }
    if (!armed_) return;
    // Disarmed before the call, so a callback that leads back here with done still set does not
    // fire again.
    armed_ = false;
    if (completionCallback && completionCallback->function)
        InvokeCallback(completionCallback.get(), reinterpret_cast<intptr_t>(this));
}

float ZC_BASEPROGRESS::ShownFraction() const {
    // NaN is tested first because std::clamp would pass it through.
    return std::isnan(fraction) ? 0.0f : std::clamp(fraction, 0.0f, 1.0f);
}

}  // namespace ZAR
