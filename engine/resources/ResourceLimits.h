#pragma once

#include <cstddef>
#include <cstdint>

namespace ZAR {

// Largest resource the engine reads into memory; a stored size above it is refused.
inline constexpr size_t kMaxResourceBytes = size_t{256} << 20;

// A packed block unpacks to at most this many bytes per packed byte (LZO1X tops out near 255).
inline constexpr size_t kMaxPackedRatio = 512;

// A deflated zip entry inflates to at most about 1032 bytes per compressed byte.
inline constexpr size_t kMaxDeflateRatio = 1100;

}  // namespace ZAR
