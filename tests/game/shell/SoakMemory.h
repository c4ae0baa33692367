#pragma once

// The soak's memory watch: resident sizes sampled through a run, and whether they rose
// steadily (a leak, or a container that only grows) rather than settling.

#include <cstdint>
#include <string>
#include <vector>

namespace soak {

// This process's resident set in bytes (/proc/self/statm); -1 when it cannot be read.
int64_t ResidentBytes();
// The bytes the program holds allocated, as AddressSanitizer's allocator counts them (without
// its quarantine of freed blocks, which fills for minutes and is part of the resident set);
// -1 in a build without it.
int64_t LiveHeapBytes();
// What the sanitizer's quarantine may add to the resident set (its default size); 0 without it.
int64_t QuarantineBytes();

// "120.3 MB".
std::string Megabytes(int64_t bytes);

struct MemoryVerdict {
    int64_t first = 0;  // median of the first third of the samples
    int64_t last = 0;   // median of the last third
    int64_t peak = 0;
    bool rising = false;  // each third's median above the one before and the rise over the bound
    std::string Describe() const;  // "first 120.3 MB, last 121.0 MB, peak 125.9 MB"
};

// The samples taken after the warm-up, in order. Fewer than six samples never rise.
MemoryVerdict JudgeResidentMemory(const std::vector<int64_t>& samples, int64_t bound);

}  // namespace soak
