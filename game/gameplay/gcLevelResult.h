#pragma once

#include <cstdint>

// The counters of the running level. The finish window reads time, errors, hints used and
// coins; all are 0 while no level runs, except hints, which a purchase may raise between two
// levels and the next load adds its start hints to.
struct gcLevelResult {
    float time = 0.0f;        // seconds of unpaused play
    int32_t errors = 0;       // cells opened with the wrong tool (an undo takes them back)
    int32_t hintsEarned = 0;  // hints the refill rule added in this level
    int32_t hints = 0;        // hints available
    int32_t hintsUsed = 0;    // hints flown in this level
    int32_t coins = 0;        // earned in this level; paid to the player when it is won

    void Clear() { *this = gcLevelResult(); }
};
