/*
 * Spaces updates within one-second windows and, as a window ends, stores its count as the measured
 * rate.
 */
#include "engine/core/ZS_ENGINE_SETTINGS.h"

#include "engine/platform/PlatformClock.h"

namespace ZAR {

bool ZS_ENGINE_SETTINGS::PaceUpdate() {
    updateAccumulator += pacingClock.Tick();
    if (updateRate > 0) {
        // At rate 4 with one update done, the next is due at 0.5 s; at 0.25 s this sleeps 250 ms.
        const float due = static_cast<float>(updateCount + 1) / static_cast<float>(updateRate);
        if (updateAccumulator < due) {
            PlatformSleep(static_cast<uint32_t>((due - updateAccumulator) * 1000.0f));
            return false;
        }
    }
    ++updateCount;
    if (updateAccumulator >= 1.0f) {
        measuredUpdateRate = updateCount;
        updateAccumulator = 0.0f;
        updateCount = 0;
    }
    return true;
}

}  // namespace ZAR
