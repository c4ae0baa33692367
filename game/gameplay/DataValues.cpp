/*
 * Reads numbers from XML attributes along one shared path: fetch the text, parse it, and write the
 * result only when the parse succeeds. The public readers differ only in the parser they pass and
 * in the words of the refusal. A caller can therefore put a default into `out` first and ignore
 * the answer.
 */
#include "game/gameplay/DataValues.h"

#include <cstdio>
#include <optional>
#include <string>

#include "engine/text/TextUtils.h"
#include "game/gameplay/CommandWords.h"

namespace gameplay {
namespace {

// The attribute's text, or none when it is missing.
std::optional<std::string> Text(const pugi::xml_node& node, const char* name) {
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) return std::nullopt;
    return std::string(attribute.as_string());
}

// Returns false so that a reader can report and fail in one statement.
bool Refuse(const char* where, const char* name, const std::string& text, const char* what) {
    std::fprintf(stderr, "%s: \"%s\" is \"%s\", not %s; ignored\n", where, name, text.c_str(),
                 what);
    return false;
}

// The attribute read by `parse` (which gives an optional value), or a refusal naming `what`.
template <class Value, class Parse>
bool ReadParsed(const pugi::xml_node& node, const char* name, Value& out, const char* where,
                Parse parse, const char* what) {
    const auto text = Text(node, name);
    // A missing attribute is an ordinary case and prints nothing, unlike a malformed one.
    if (!text) return false;
    const auto value = parse(*text);
    if (!value) return Refuse(where, name, *text, what);
    out = *value;
    return true;
}

}  // namespace

bool ReadNumber(const pugi::xml_node& node, const char* name, float& out, const char* where) {
    return ReadParsed(node, name, out, where, ParseSeconds, "a number");
}

bool ReadWholeNumber(const pugi::xml_node& node, const char* name, int32_t& out,
                     const char* where) {
    return ReadParsed(node, name, out, where, ParseWholeNumber, "a whole number");
}

bool ReadPoint(const pugi::xml_node& node, const char* name, ZAR::ZS_VECTOR2& out,
               const char* where) {
    auto point = [](const std::string& text) -> std::optional<ZAR::ZS_VECTOR2> {
        const auto pieces = ZAR::SplitString(text, ' ', true);
        // "948 120" gives two pieces and the point (948, 120); "948" gives one and is refused.
        if (pieces.size() != 2) return std::nullopt;
        const auto x = ParseSeconds(pieces[0]);
        const auto y = ParseSeconds(pieces[1]);
        // One bad half refuses the whole point, so `out` is never left half changed.
        if (!x || !y) return std::nullopt;
        return ZAR::ZS_VECTOR2{*x, *y};
    };
    return ReadParsed(node, name, out, where, point, "two numbers");
}

}  // namespace gameplay
