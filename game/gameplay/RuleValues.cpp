#include "game/gameplay/RuleValues.h"

#include <cstdio>

#include "game/gameplay/CommandWords.h"

namespace {

// A count of at least 0; 0 when missing, and 0 with a line on stderr when not a count.
int32_t ReadCount(const pugi::xml_node& root, const char* name) {
    const pugi::xml_attribute attribute = root.attribute(name);
    if (!attribute) return 0;
    const auto value = gameplay::ParseWholeNumber(attribute.as_string());
    if (value && *value >= 0) return *value;
    std::fprintf(stderr, "gameplay settings: \"%s\" is \"%s\", not a count of 0 or more; 0 used\n",
                 name, attribute.as_string());
    return 0;
}

}  // namespace

bool RuleValues::Load(const pugi::xml_node& root) {
    if (!root) {
        std::fprintf(stderr, "gameplay settings: no document element\n");
        return false;
    }
    coinsPerCell = ReadCount(root, "sunime_one");
    bonusCoins = ReadCount(root, "sunime_bonus");
    hintLimit = static_cast<uint32_t>(ReadCount(root, "max_hints"));
    return true;
}
