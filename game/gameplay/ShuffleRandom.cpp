#include "game/gameplay/ShuffleRandom.h"

namespace gameplay {
namespace {

// PCG32 (XSH RR output over a 64-bit linear congruential state).
constexpr uint64_t kStart = 0x853c49e6748fea9bULL;
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kIncrement = 1442695040888963407ULL;

uint64_t g_State = kStart;

}  // namespace

uint32_t ShuffleNext() {
    const uint64_t old = g_State;
    g_State = old * kMultiplier + kIncrement;
    const uint32_t xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const uint32_t rotation = static_cast<uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

uint32_t ShuffleBelow(uint32_t bound) {
    if (bound < 2) return 0;
    // Draws below the largest multiple of the bound are taken, so every value is equally likely.
    const uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        const uint32_t draw = ShuffleNext();
        if (draw >= threshold) return draw % bound;
    }
}

void ResetShuffleRandomForTesting() {
    g_State = kStart;
}

}  // namespace gameplay
