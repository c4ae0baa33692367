#pragma once

#include <cstdint>
#include <initializer_list>
#include <pugixml.hpp>
#include <string>

#include "engine/math/Vector.h"

namespace ZAR {

struct ZS_TRANSFORM3;

// The value forms of GUI descriptions, read from a widget element's attributes (names compared
// exactly) or from the text of its child elements. A missing value gives the default without a
// word; a malformed one gives one stderr line naming the element and reads as far as it parses
// (0 when nothing parses).

// One stderr line: gui: "ELEMENT" (ID n): what.
void ReportGuiElement(const pugi::xml_node& element, const std::string& what);
// False, with one line naming the element and the first missing attribute, unless all are there.
bool RequireGuiAttributes(const pugi::xml_node& element, std::initializer_list<const char*> names);

std::string GuiString(const pugi::xml_node& element, const char* name, const char* missing = "");
// A decimal integer, held within 32 bits.
int32_t GuiInt(const pugi::xml_node& element, const char* name, int32_t missing = 0);
// A decimal integer; one that needs more than 32 bits reads as the largest value, and a
// negative one within 32 bits wraps (-1 is the largest value).
uint32_t GuiUnsigned(const pugi::xml_node& element, const char* name, uint32_t missing = 0);
// A decimal number; never NaN, held within a float's range.
float GuiFloat(const pugi::xml_node& element, const char* name, float missing = 0.0f);
// True when the text begins with 1, T, t, Y or y; false otherwise (an empty text too).
bool GuiBool(const pugi::xml_node& element, const char* name, bool missing = false);
// One hexadecimal number, "0x" allowed, read as 0xAARRGGBB.
uint32_t GuiHexColor(const pugi::xml_node& element, const char* name, uint32_t missing);
// Four decimal integers "a r g b", each taken modulo 256; fewer keep the default.
uint32_t GuiDecimalColor(const pugi::xml_node& element, const char* name, uint32_t missing);
// The text of a child element as two integers separated by a blank; fewer than two give 0 0.
// False when there is no such child.
bool GuiPair(const pugi::xml_node& element, const char* child, ZS_VECTOR2i& out);
// The text of a child element in the twelve-number transform form; fewer than twelve numbers
// change nothing. False when there is no such child.
bool GuiTransform(const pugi::xml_node& element, const char* child, ZS_TRANSFORM3& out);

}  // namespace ZAR
