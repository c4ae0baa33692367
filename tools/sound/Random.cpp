/*
 * Turns a seed into a repeatable number stream: Next advances state_, and the other draws scale
 * its result through Unit.
 */
#include "tools/sound/Random.h"

namespace soundtool {

Random::Random(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}

uint32_t Random::Next() {
    // PCG-style step: 64-bit LCG with an xorshift output.
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    uint64_t x = state_;
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdull;
    x ^= x >> 33;
    return static_cast<uint32_t>(x);
}

double Random::Unit() {
    return Next() / 4294967296.0;
}

double Random::Range(double low, double high) {
    return low + (high - low) * Unit();
}

int Random::Below(int count) {
    // An empty range gives 0 without advancing the state; otherwise Unit stays below 1, so count
    // itself is never returned.
    return count <= 0 ? 0 : static_cast<int>(Unit() * count);
}

bool Random::Chance(double probability) {
    return Unit() < probability;
}

}  // namespace soundtool
