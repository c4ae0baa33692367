#pragma once

#include <cstdint>

namespace ZAR {

// The process's one pseudo-random state: 0 at start, advanced as x = x * 1664525 + 1013904223
// at each draw. Particles, the hint's choice of cell and the level intro's tip draw from it.
// Main thread only.
uint32_t RandomNext();
uint32_t RandomState();
void RandomSeed(uint32_t state);

}  // namespace ZAR
