/*
 * Measures the process's memory and judges whether a series of resident sizes keeps growing. The
 * readers ask the system or the sanitizer for one number each, and JudgeResidentMemory compares
 * the medians of the early, middle and late samples, so a single spike shows in the peak but does
 * not by itself count as growth.
 */
#include "tests/game/shell/SoakMemory.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace soak {

namespace {

constexpr size_t kFewestSamples = 6;

// Takes a copy because nth_element reorders it. An even count gives the upper of the two middle
// values, so 1, 2, 3, 4 gives 3.
int64_t Median(std::vector<int64_t> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

}  // namespace

std::string Megabytes(int64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return text;
}

int64_t LiveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    return -1;
#endif
}

int64_t QuarantineBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return 256ll << 20;
#else
    return 0;
#endif
}

int64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    int64_t sizePages = 0, residentPages = 0;
    if (!(statm >> sizePages >> residentPages)) return -1;
    return residentPages * static_cast<int64_t>(sysconf(_SC_PAGESIZE));
}

std::string MemoryVerdict::Describe() const {
    return "first " + Megabytes(first) + ", last " + Megabytes(last) + ", peak " + Megabytes(peak);
}

MemoryVerdict JudgeResidentMemory(const std::vector<int64_t>& samples, int64_t bound) {
    MemoryVerdict verdict;
    if (samples.empty()) return verdict;
    verdict.peak = *std::max_element(samples.begin(), samples.end());
    // Seven samples give a third of 2, so the groups hold 2, 3 and 2 samples. With one or two
    // samples the third is 0, and the minimum of 1 below keeps the first and last groups from
    // being empty.
    const size_t third = samples.size() / 3;
    const auto begin = samples.begin();
    verdict.first =
        Median({begin, begin + static_cast<std::ptrdiff_t>(std::max<size_t>(third, 1))});
    verdict.last = Median(
        {samples.end() - static_cast<std::ptrdiff_t>(std::max<size_t>(third, 1)), samples.end()});
    if (samples.size() < kFewestSamples) return verdict;
    const int64_t middle = Median({begin + static_cast<std::ptrdiff_t>(third),
                                   samples.end() - static_cast<std::ptrdiff_t>(third)});
    verdict.rising =
        verdict.first < middle && middle < verdict.last && verdict.last - verdict.first > bound;
    return verdict;
}

}  // namespace soak
