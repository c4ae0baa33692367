#pragma once

#include <cstdint>
#include <string>

// A cell's solution type, which is also the tool a cell is opened with. A level file may hold
// other values; they are kept as read.
namespace GEElement {

enum Type : int32_t {
    Square = 100,  // filled; the fill tool
    Cross = 101,   // empty; the cross tool
};

}  // namespace GEElement

// "cross" gives the cross tool; any other text the fill tool.
GEElement::Type TypeFromToolName(const std::string& name);
