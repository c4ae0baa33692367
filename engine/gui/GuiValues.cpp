/*
 * Converts the text of pugixml attributes and child elements into numbers, booleans, colours,
 * pairs and transforms. The numeric readers share one path: an absent attribute returns the
 * caller's default at once; otherwise the text is parsed, ReportNumber is called when it is
 * malformed, and the result is held within the target type. The list forms split the text with
 * NumberPieces and check the count before they use the pieces. Messages go through
 * ReportGuiElement to stderr, and reading carries on after them.
 */
#include "engine/gui/GuiValues.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/math/Transform.h"
#include "engine/text/TextUtils.h"

namespace ZAR {

namespace {

bool IsBlank(char c) {
    // isspace is undefined for negative values other than EOF, which a byte above 127 can become
    // in a plain char, hence the cast.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Whether only blanks follow the number that ends at `end`, and something was read.
bool Complete(const char* start, const char* end) {
    // The strto functions leave end at the start when they find no number, so an empty or
    // all-blank text counts as malformed. "12 " passes; "12px" does not.
    if (end == start) return false;
    while (*end != '\0' && IsBlank(*end)) ++end;
    return *end == '\0';
}

bool ParseLong(const std::string& text, long long& out) {
    char* end = nullptr;
    // strtoll holds an overflowing text at the ends of long long and still consumes its digits, so
    // the callers narrow such a value without a message.
    out = std::strtoll(text.c_str(), &end, 10);
    return Complete(text.c_str(), end);
}

bool ParseDouble(const std::string& text, float& out) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The NaN test is needed because fmin and fmax return their other operand for a NaN, which
    // would turn it into FLT_MAX. The clamp is done in double, before the conversion, because a
    // value beyond float's range must not reach the cast; "1e60" becomes FLT_MAX.
    out = std::isnan(value)
              ? 0.0f
              : static_cast<float>(std::fmax(-double(FLT_MAX), std::fmin(double(FLT_MAX), value)));
    return Complete(text.c_str(), end);
}

int32_t HoldInt(long long value) {
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

void ReportNumber(const pugi::xml_node& element, const char* name, const std::string& text,
                  const char* form) {
    ReportGuiElement(element, std::string("\"") + name + "\" value \"" + text + "\" is not " +
                                  form + "; read as far as it parses");
}

// Each piece of a blank-separated list as an integer; an empty piece reads as 0.
bool PiecesAreIntegers(const std::vector<std::string>& pieces) {
    long long ignored = 0;
    for (const std::string& piece : pieces)
        if (!piece.empty() && !ParseLong(piece, ignored)) return false;
    return true;
}

bool PiecesAreNumbers(const std::vector<std::string>& pieces) {
    float ignored = 0.0f;
    for (const std::string& piece : pieces)
        if (!piece.empty() && !ParseDouble(piece, ignored)) return false;
    return true;
}

}  // namespace

void ReportGuiElement(const pugi::xml_node& element, const std::string& what) {
    const pugi::xml_attribute id = element.attribute("ID");
    if (id)
        std::fprintf(stderr, "gui: \"%s\" (ID %s): %s\n", element.name(), id.value(), what.c_str());
    else
        std::fprintf(stderr, "gui: \"%s\": %s\n", element.name(), what.c_str());
}

bool RequireGuiAttributes(const pugi::xml_node& element, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        // Only presence counts: an attribute with an empty value passes. The search stops at the
        // first missing name, so an element gives one line however many are absent.
        if (element.attribute(name)) continue;
        ReportGuiElement(element, std::string("no \"") + name + "\"; no widget");
        return false;
    }
    return true;
}

std::string GuiString(const pugi::xml_node& element, const char* name, const char* missing) {
    const pugi::xml_attribute a = element.attribute(name);
    // An attribute that is present but empty gives an empty string, not the default.
    return a ? a.value() : missing;
}

int32_t GuiInt(const pugi::xml_node& element, const char* name, int32_t missing) {
    const pugi::xml_attribute a = element.attribute(name);
    if (!a) return missing;
    long long value = 0;
    // A malformed value does not fall back to the default: "12px" is reported and gives 12, "abc"
    // is reported and gives 0.
    if (!ParseLong(a.value(), value)) ReportNumber(element, name, a.value(), "an integer");
    return HoldInt(value);
}

uint32_t GuiUnsigned(const pugi::xml_node& element, const char* name, uint32_t missing) {
    const pugi::xml_attribute a = element.attribute(name);
    if (!a) return missing;
    long long value = 0;
    if (!ParseLong(a.value(), value)) ReportNumber(element, name, a.value(), "an integer");
    constexpr long long kMax = std::numeric_limits<uint32_t>::max();
    // 4294967296 gives 4294967295 here. From -4294967295 up, a negative value reaches the cast
    // below and wraps.
    if (value > kMax || value < -kMax) return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(value);
}

float GuiFloat(const pugi::xml_node& element, const char* name, float missing) {
    const pugi::xml_attribute a = element.attribute(name);
    if (!a) return missing;
    float value = 0.0f;
    if (!ParseDouble(a.value(), value)) ReportNumber(element, name, a.value(), "a number");
    return value;
}

bool GuiBool(const pugi::xml_node& element, const char* name, bool missing) {
    const pugi::xml_attribute a = element.attribute(name);
    if (!a) return missing;
    // Just the first character decides, so "10" and "Yes" are true, while "on" and a text with a
    // leading blank are false.
    switch (a.value()[0]) {
        case '1':
        case 'T':
        case 't':
        case 'Y':
        case 'y':
            return true;
        default:
            return false;
    }
}

uint32_t GuiHexColor(const pugi::xml_node& element, const char* name, uint32_t missing) {
    const pugi::xml_attribute a = element.attribute(name);
    if (!a) return missing;
    const std::string text = a.value();
    char* end = nullptr;
    // This parse only decides whether to report; the colour returned comes from HexToUnsigned.
    std::strtoul(text.c_str(), &end, 16);
    if (!Complete(text.c_str(), end)) ReportNumber(element, name, text, "a hexadecimal colour");
    return HexToUnsigned(text);
}

uint32_t GuiDecimalColor(const pugi::xml_node& element, const char* name, uint32_t missing) {
    const pugi::xml_attribute a = element.attribute(name);
    if (!a) return missing;
    const auto pieces = NumberPieces(a.value());
    if (pieces.size() < 4) {
        ReportGuiElement(element, std::string("\"") + name + "\" value \"" + a.value() +
                                      "\" needs four numbers a r g b; the default stays");
        return missing;
    }
    if (!PiecesAreIntegers(pieces)) ReportNumber(element, name, a.value(), "four integers");
    uint32_t argb = 0;
    // Each step shifts the earlier pieces up a byte, so the first ends in the top one: "255 16 32
    // 48" gives 0xFF102030. Pieces after the fourth do not enter the colour.
    for (int i = 0; i < 4; ++i)
        argb = argb << 8 | (static_cast<uint32_t>(PieceInt(pieces[i])) & 0xff);
    return argb;
}

bool GuiPair(const pugi::xml_node& element, const char* child, ZS_VECTOR2i& out) {
    const pugi::xml_node node = element.child(child);
    if (!node) return false;
    const std::string text = node.text().as_string();
    const auto pieces = NumberPieces(text);
    // Cleared before the count is checked, so a short text gives 0 0 instead of whatever the
    // caller's variable held.
    out = ZS_VECTOR2i{};
    if (pieces.size() < 2) {
        ReportGuiElement(element, std::string("\"") + child + "\" text \"" + text +
                                      "\" needs two integers; read as 0 0");
        return true;
    }
    if (!PiecesAreIntegers(pieces)) ReportNumber(element, child, text, "two integers");
    out.Parse(text);
    return true;
}

bool GuiTransform(const pugi::xml_node& element, const char* child, ZS_TRANSFORM3& out) {
    const pugi::xml_node node = element.child(child);
    if (!node) return false;
    const std::string text = node.text().as_string();
    const auto pieces = NumberPieces(text);
    if (pieces.size() < 12) {
        ReportGuiElement(element, std::string("\"") + child + "\" text \"" + text +
                                      "\" needs twelve numbers; the transform stays");
        // True says that the child exists, not that the transform was set; out is untouched on
        // this path.
        return true;
    }
    if (!PiecesAreNumbers(pieces)) ReportNumber(element, child, text, "twelve numbers");
    out.Parse(text);
    return true;
}

}  // namespace ZAR
