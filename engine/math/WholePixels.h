#pragma once

#include <cmath>

namespace ZAR {

// A size cut to whole pixels, kept as a float (NaN gives 0): sizes come from descriptions and
// may lie far past the int range, where a cast to int is undefined.
inline float WholePixels(float size) {
    return std::isnan(size) ? 0.0f : std::trunc(size);
}

}  // namespace ZAR
