/*
 * Splits script commands into words at "::" and turns single words into cell places, whole numbers
 * or seconds. The number readers accept a text only if all of it is used, and return an empty
 * optional otherwise. HasWordCount and ParsePlaces also report bad input on stderr, while the
 * other parsers leave that to the caller.
 */
#include "game/gameplay/CommandWords.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <locale>
#include <sstream>

#include "engine/text/NumberText.h"
#include "engine/text/TextUtils.h"

namespace gameplay {
namespace {

// Blanks are refused first because the stream would skip leading ones. On failure the value is
// left untouched.
bool WholeInt(const std::string& text, int32_t& value) {
    if (text.empty() || text.find_first_of(" \t") != std::string::npos) return false;
    std::istringstream in(text);
    // The classic locale keeps the result independent of the user's settings, such as digit
    // grouping.
    in.imbue(std::locale::classic());
    long long read = 0;
    in >> read;
    // Reading "12" runs to the end of the text, while "12a" stops at the letter and is refused.
    // The wider type lets 3000000000 be read and then rejected by the range test.
    if (in.fail() || !in.eof() || read < INT32_MIN || read > INT32_MAX) return false;
    value = static_cast<int32_t>(read);
    return true;
}

}  // namespace

CommandWords SplitCommand(const std::string& text) {
    return ZAR::SplitStringAt(text, "::", true);
}

std::string JoinCommand(const CommandWords& words) {
    std::string text;
    for (size_t i = 0; i < words.size(); ++i) {
        // The separator goes only between words, so "a" and "b" give "a::b", and an empty list
        // gives an empty text.
        if (i > 0) text += "::";
        text += words[i];
    }
    return text;
}

// Both limits are inclusive, and SIZE_MAX as the upper one means no limit, which also selects the
// wording of the message.
bool HasWordCount(const CommandWords& words, size_t least, size_t most) {
    if (words.size() >= least && words.size() <= most) return true;
    const std::string shown = JoinCommand(words);
    if (most == SIZE_MAX)
        std::fprintf(stderr, "command \"%s\": needs at least %zu words, has %zu\n", shown.c_str(),
                     least, words.size());
    else if (least == most)
        std::fprintf(stderr, "command \"%s\": needs %zu words, has %zu\n", shown.c_str(), least,
                     words.size());
    else
        std::fprintf(stderr, "command \"%s\": needs %zu to %zu words, has %zu\n", shown.c_str(),
                     least, most, words.size());
    return false;
}

std::optional<ZAR::ZS_VECTOR2i> ParsePlace(const std::string& text) {
    // The text is cut at the first blank. "3 4" gives x 3 and y 4, but with two blanks the second
    // part begins with one and is refused.
    const size_t blank = text.find(' ');
    if (blank == std::string::npos) return std::nullopt;
    ZAR::ZS_VECTOR2i place;
    if (!WholeInt(text.substr(0, blank), place.x) || !WholeInt(text.substr(blank + 1), place.y))
        return std::nullopt;
    return place;
}

std::vector<ZAR::ZS_VECTOR2i> ParsePlaces(const std::string& text) {
    std::vector<ZAR::ZS_VECTOR2i> places;
    for (const std::string& piece : ZAR::SplitString(text, '|', true)) {
        // A bad piece is reported and skipped without losing the rest: "1 2|x|3 4" still gives two
        // places.
        if (const auto place = ParsePlace(piece))
            places.push_back(*place);
        else
            std::fprintf(stderr, "cell list \"%s\": \"%s\" is not a column and a row\n",
                         text.c_str(), piece.c_str());
    }
    return places;
}

std::optional<int32_t> ParseWholeNumber(const std::string& text) {
    int32_t value = 0;
    if (!WholeInt(text, value)) return std::nullopt;
    return value;
}

std::optional<float> ParseSeconds(const std::string& text) {
    if (text.empty() || text.find_first_of(" \t") != std::string::npos) return std::nullopt;
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    float value = 0.0f;
    in >> value;
    // "0.5" passes, while "0.5s" leaves a letter unread and is refused. The sign is not checked,
    // so negative values are returned too.
    if (in.fail() || !in.eof() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace gameplay
