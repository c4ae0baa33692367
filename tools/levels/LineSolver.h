#pragma once

#include <cstdint>
#include <vector>

#include "tools/levels/Picture.h"

namespace levels {

enum class CellState : uint8_t { kUnknown, kFilled, kEmpty };
using Line = std::vector<CellState>;

enum class LineResult { kContradiction, kUnchanged, kChanged };

// Settles every unknown cell of the line on which all arrangements of the runs that agree with
// the known cells also agree. Known cells are never changed. kContradiction when no arrangement
// fits; the line is then left as it was.
LineResult SolveLine(const Runs& runs, Line& line);

}  // namespace levels
