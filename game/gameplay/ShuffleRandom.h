#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace gameplay {

// The process's one generator for shuffling cells (the bonus cells of a level, the order of
// the random board effect). It starts from a fixed state and is never reseeded, so every run
// of the game draws the same sequence on every platform. Main thread only.
uint32_t ShuffleNext();
// A uniform draw in 0 .. bound - 1 (0 for a bound of 0 or 1).
uint32_t ShuffleBelow(uint32_t bound);
// Puts the generator back at its starting state.
void ResetShuffleRandomForTesting();

// A uniform shuffle (Fisher-Yates from the back) driven by the generator.
template <class T>
void ShuffleItems(std::vector<T>& items) {
    for (size_t i = items.size(); i > 1; --i) {
        const size_t j = ShuffleBelow(static_cast<uint32_t>(i));
        std::swap(items[i - 1], items[j]);
    }
}

}  // namespace gameplay
