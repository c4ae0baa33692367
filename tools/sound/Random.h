#pragma once

#include <cstdint>

namespace soundtool {

// Small deterministic generator, so that every run writes the same sounds.
class Random {
public:
    explicit Random(uint64_t seed);
    uint32_t Next();
    // Uniform in [0, 1).
    double Unit();
    // Uniform in [low, high).
    double Range(double low, double high);
    // Uniform integer in [0, count).
    int Below(int count);
    bool Chance(double probability);

private:
    uint64_t state_;
};

}  // namespace soundtool
