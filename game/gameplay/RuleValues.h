#pragma once

#include <cstdint>
#include <pugixml.hpp>

// The values the rules of a level read: the defaults come from the gameplay settings file and
// are copied at each level load; the allowed errors then come from the player's "error" item.
struct RuleValues {
    int32_t allowedErrors = 6;
    uint32_t hintLimit = 4;
    int32_t coinsPerCell = 0;  // "sunime_one"
    int32_t bonusCoins = 0;    // "sunime_bonus"

    // Reads the settings file's document element: "sunime_one", "sunime_bonus" and
    // "max_hints", each a whole number of at least 0, and 0 when missing. A value that is not
    // gives one line on stderr and reads 0. False, nothing changed, without an element.
    bool Load(const pugi::xml_node& root);
};
