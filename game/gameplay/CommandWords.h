#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace gameplay {

// The words of a command string: the pieces between "::".
using CommandWords = std::vector<std::string>;

CommandWords SplitCommand(const std::string& text);
std::string JoinCommand(const CommandWords& words);

// Whether the command has between `least` and `most` words; otherwise one line on stderr
// naming the command, and false.
bool HasWordCount(const CommandWords& words, size_t least, size_t most);

// A place written as two integers separated by one blank ("3 4"); none for anything else.
std::optional<ZAR::ZS_VECTOR2i> ParsePlace(const std::string& text);
// Places separated by "|"; a piece that is not a place is left out with a line on stderr.
std::vector<ZAR::ZS_VECTOR2i> ParsePlaces(const std::string& text);

// A whole number written in full ("12", "-2"); none for anything else ("", "1.5", "3x").
std::optional<int32_t> ParseWholeNumber(const std::string& text);

// A number written in full ("1.5", "-2", "0"); none for anything else.
std::optional<float> ParseSeconds(const std::string& text);

}  // namespace gameplay
