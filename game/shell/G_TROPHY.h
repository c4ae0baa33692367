#pragma once

#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/graphics/G_ANIMATION.h"

// A trophy's condition, and the report that the game makes to be tested against it (a report
// leaves the operator alone). The value type picks which of the four values counts.
struct G_TROPHY_CONDITION {
    enum ValueType : int32_t { kBool = 0, kFloat = 1, kInt = 2, kUint = 3 };
    enum Operator : int32_t {
        kGreater = 0,
        kLess = 1,
        kEqual = 2,
        kNotEqual = 3,
        kGreaterEqual = 4,
        kLessEqual = 5,
    };

    std::string name;
    bool boolValue = false;
    float floatValue = 0.0f;
    int32_t intValue = 0;
    uint32_t uintValue = 0;
    int32_t valueType = kBool;
    int32_t op = kGreaterEqual;

    // A "condition" element: false, and nothing read, without "value_type", "value" or
    // "operator".
    bool Read(const pugi::xml_node& element);

    // 0.0 unless the names match. The comparisons give 1.0 or 0.0; "==" and ">=" on numbers
    // give the report's share of the target (whole numbers for the integer types), so 1.0 or
    // more means reached. A target of 0 counts as reached by any report not below it.
    static double Evaluate(const G_TROPHY_CONDITION& condition, const G_TROPHY_CONDITION& report);
};

namespace ZAR {

// One trophy of the trophies file: its name (also the string-table key of its title), texts,
// icons, coin bonus and conditions.
class G_TROPHY {
public:
    G_TROPHY() = default;
    explicit G_TROPHY(const pugi::xml_node& element);
    G_TROPHY(const G_TROPHY&) = delete;
    G_TROPHY& operator=(const G_TROPHY&) = delete;

    // Already achieved, or not exactly one condition: false, nothing changes. Otherwise
    // achieved := the report reaches the condition; that is the answer.
    bool Test(const G_TROPHY_CONDITION& report);

    std::string name;
    std::string gcId;
    std::string desc;
    G_ANIMATION openIcon;   // shown once achieved
    G_ANIMATION closeIcon;  // shown before
    int32_t bonus = 0;
    bool achieved = false;
    std::vector<G_TROPHY_CONDITION> conditions;
};

}  // namespace ZAR
