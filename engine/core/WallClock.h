#pragma once

#include <cstdint>

namespace ZAR {

// Wall-clock seconds since the epoch, in 64 bits (the platform clock's test seam applies).
int64_t WallClockSeconds();

}  // namespace ZAR
