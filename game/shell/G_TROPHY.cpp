/*
 * Reads trophies and their conditions from XML and decides whether a report reaches a condition. A
 * G_TROPHY keeps the conditions it could read; Test hands its single one to Evaluate, which picks
 * the value by the condition's type and lets Measure choose between a share of the target and a
 * plain comparison. A result of 1.0 or more counts as reached, and from then on Test turns further
 * reports away.
 */
#include "game/shell/G_TROPHY.h"

#include <string_view>
#include <type_traits>

#include "engine/text/NumberText.h"
#include "game/shell/XmlSiblings.h"

namespace {

int32_t ValueTypeFromText(std::string_view text) {
    if (text == "int") return G_TROPHY_CONDITION::kInt;
    if (text == "float") return G_TROPHY_CONDITION::kFloat;
    if (text == "uint") return G_TROPHY_CONDITION::kUint;
    // Any other type text falls back to bool, and Read then takes the value as a bool too.
    return G_TROPHY_CONDITION::kBool;
}

int32_t OperatorFromText(std::string_view text) {
    if (text == "<") return G_TROPHY_CONDITION::kLess;
    if (text == "<=") return G_TROPHY_CONDITION::kLessEqual;
    if (text == "==") return G_TROPHY_CONDITION::kEqual;
    if (text == ">") return G_TROPHY_CONDITION::kGreater;
    if (text == "!=") return G_TROPHY_CONDITION::kNotEqual;
    // Any other operator text, ">=" included, ends up here.
    return G_TROPHY_CONDITION::kGreaterEqual;
}

template <typename T>
double Compare(int32_t op, T report, T target) {
    switch (op) {
        case G_TROPHY_CONDITION::kGreater: return report > target ? 1.0 : 0.0;
        case G_TROPHY_CONDITION::kLess: return report < target ? 1.0 : 0.0;
        case G_TROPHY_CONDITION::kNotEqual: return report != target ? 1.0 : 0.0;
        case G_TROPHY_CONDITION::kLessEqual: return report <= target ? 1.0 : 0.0;
        // Numbers with "==" or ">=" go to Ratio instead, so only bools arrive here with those
        // operators, and both then mean equality.
        default: return report == target ? 1.0 : 0.0;
    }
}

bool IsRatio(int32_t op) {
    return op == G_TROPHY_CONDITION::kEqual || op == G_TROPHY_CONDITION::kGreaterEqual;
}

// The report's share of the target: a plain division for floats, a whole-number one for the
// integer types (taken at 64 bits, so no pair of 32-bit values can overflow it).
template <typename T>
double Ratio(T report, T target) {
    // A zero target is settled before the division: a report of -1 gives 0.0, a report of 0 or 4
    // gives 1.0.
    if (target == T{}) return report >= target ? 1.0 : 0.0;
    if constexpr (std::is_floating_point_v<T>)
        return static_cast<double>(report) / static_cast<double>(target);
    else
        return static_cast<double>(static_cast<int64_t>(report) / static_cast<int64_t>(target));
}

// With "==" or ">=", a report of 3 against 5 gives 0.6 as floats and 0 as integers, and 7 against
// 5 gives 1.4 and 1, so passing the target also reaches it.
template <typename T>
double Measure(int32_t op, T report, T target) {
    return IsRatio(op) ? Ratio(report, target) : Compare(op, report, target);
}

}  // namespace

bool G_TROPHY_CONDITION::Read(const pugi::xml_node& element) {
    const pugi::xml_attribute type = element.attribute("value_type");
    const pugi::xml_attribute value = element.attribute("value");
    const pugi::xml_attribute operation = element.attribute("operator");
    // Checked before any field is written, so a refused element leaves the condition as it was.
    if (!type || !value || !operation) return false;
    name = element.attribute("name").as_string();
    valueType = ValueTypeFromText(type.as_string());
    op = OperatorFromText(operation.as_string());
    const std::string text = value.as_string();
    switch (valueType) {
        case kFloat: ZAR::TryParseFloat(text, floatValue); break;
        case kInt: ZAR::TryParseInt(text, intValue); break;
        case kUint: ZAR::TryParseUnsigned(text, uintValue); break;
        default: boolValue = value.as_bool(); break;
    }
    return true;
}

double G_TROPHY_CONDITION::Evaluate(const G_TROPHY_CONDITION& condition,
                                    const G_TROPHY_CONDITION& report) {
    if (report.name != condition.name) return 0.0;
    // The operator and the type come from the condition alone; the report has to fill the value
    // field that this type selects.
    const int32_t op = condition.op;
    switch (condition.valueType) {
        case kFloat: return Measure(op, report.floatValue, condition.floatValue);
        case kInt: return Measure(op, report.intValue, condition.intValue);
        case kUint: return Measure(op, report.uintValue, condition.uintValue);
        default: return Compare(op, report.boolValue, condition.boolValue);
    }
}

namespace ZAR {

G_TROPHY::G_TROPHY(const pugi::xml_node& element)
    : name(element.attribute("name").as_string()),
      gcId(element.attribute("gc_id").as_string()),
      desc(element.attribute("desc").as_string()) {
    openIcon.SetTextureName(element.attribute("image_open").as_string());
    closeIcon.SetTextureName(element.attribute("image_close").as_string());
    TryParseInt(element.attribute("bonus").as_string(), bonus);
    if (pugi::xml_node open = element.child("image_open")) openIcon.Load(open);
    if (pugi::xml_node close = element.child("image_close")) closeIcon.Load(close);
    // An element that Read refuses is dropped and not counted, so a trophy with one readable and
    // one refused condition still has the single condition that Test asks for.
    ForEachFromFirst(element, "condition", [&](const pugi::xml_node& node) {
        G_TROPHY_CONDITION condition;
        if (condition.Read(node)) conditions.push_back(condition);
    });
}

bool G_TROPHY::Test(const G_TROPHY_CONDITION& report) {
    if (achieved || conditions.size() != 1) return false;
    // Evaluate may return a fraction such as 0.6 or a multiple such as 1.4, hence the threshold
    // instead of a test for equality.
    achieved = G_TROPHY_CONDITION::Evaluate(conditions.front(), report) >= 1.0;
    return achieved;
}

}  // namespace ZAR
