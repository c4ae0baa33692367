#pragma once

#include <vector>

#include "tools/levels/PackSource.h"
#include "tools/levels/PngWriter.h"

namespace levels {

// Every picture's solution on one image, to look at before shipping: one row of tiles per pack,
// one tile per picture in the pack's order. Each tile shows the board at the largest whole
// cell size that fits, filled cells in ink on paper; a picture that line logic does not solve
// to itself gets a red frame.
inline constexpr int kSheetTile = 168;
inline constexpr int kSheetMargin = 8;

RgbaImage ContactSheet(const std::vector<PackSource>& packs);

}  // namespace levels
