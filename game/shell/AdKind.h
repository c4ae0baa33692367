#pragma once

#include <cstdint>

// The kinds of advertisement that the game asks a network's wrapper for.
enum class AdKind : int32_t {
    kBanner = 0,
    kInterstitial = 2,
};
