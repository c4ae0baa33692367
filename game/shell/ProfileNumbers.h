#pragma once

#include <cstdint>
#include <string>

// Number texts of the profiles file beyond the engine's 32-bit forms, in the classic locale.

// A base-10 integer read as a stream extraction reads it; past 64 bits the nearest limit; 0
// for text that is not a number.
int64_t ParseInt64(const std::string& text);
// A decimal number; 0.0 for text that is not a number.
double ParseDouble(const std::string& text);
// Whole seconds from a decimal number, truncated toward zero and held within 64 bits.
int64_t ParseWholeSeconds(const std::string& text);

// printf "%g" of a double.
std::string DoubleToString(double value);
std::string Int64ToString(int64_t value);
// "true" or "false", the profiles file's own booleans.
const char* TrueFalseText(bool value);
