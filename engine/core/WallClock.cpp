/*
 * Forwards to the platform clock, keeping its header out of callers.
 */
#include "engine/core/WallClock.h"

#include "engine/platform/PlatformClock.h"

namespace ZAR {

int64_t WallClockSeconds() { return PlatformWallSeconds(); }

}  // namespace ZAR
