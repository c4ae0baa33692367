#pragma once

#include <string>
#include <vector>

namespace fontbake {

// Parses a comma-separated list of named sets and code ranges into sorted, unique code points.
// Items: "ascii", "latin1", "latin-ext-a", "cyrillic", "punct", "digits", "game" (all of these),
// a hex range "0400-045F", or one code "2026" (an optional "U+" prefix is allowed).
// Returns false and sets error on a malformed item.
bool ParseCharacterSet(const std::string& spec, std::vector<char32_t>& codes, std::string& error);

// The characters every font of the game carries: Basic Latin, Latin-1, Latin Extended-A,
// Cyrillic U+0400-U+045F and the typographic punctuation that texts use.
std::vector<char32_t> GameCharacterSet();

// Decodes UTF-8; an invalid byte becomes U+FFFD.
std::u32string DecodeUtf8(const std::string& text);

}  // namespace fontbake
