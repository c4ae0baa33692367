#pragma once

#include <cstdint>
#include <pugixml.hpp>

#include "engine/math/Vector.h"

// The numbers of the gameplay description files. Each reader sets `out` and answers true when
// the attribute holds what it should; a missing attribute leaves `out` alone (false), and one
// that holds something else does too, with one line on stderr naming `where`.
namespace gameplay {

// A number written in full ("1.5", "-2").
bool ReadNumber(const pugi::xml_node& node, const char* name, float& out, const char* where);
// A whole number written in full.
bool ReadWholeNumber(const pugi::xml_node& node, const char* name, int32_t& out, const char* where);
// Exactly two numbers separated by one blank ("948 120").
bool ReadPoint(const pugi::xml_node& node, const char* name, ZAR::ZS_VECTOR2& out,
               const char* where);

}  // namespace gameplay
