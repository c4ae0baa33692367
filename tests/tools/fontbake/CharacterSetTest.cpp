/*
 * Tests how character sets are chosen and how text becomes code points. ParseCharacterSet turns a
 * list of names, hexadecimal codes and ranges into sorted codes without repeats, GameCharacterSet
 * gives the set the shipped fonts must cover, and DecodeUtf8 turns bytes into code points, with
 * U+FFFD for what it cannot read.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tools/fontbake/CharacterSet.h"

using fontbake::DecodeUtf8;
using fontbake::GameCharacterSet;
using fontbake::ParseCharacterSet;

TEST(CharacterSetTest, ParsesNamedSetsRangesAndCodesSortedAndUnique) {
    struct Case {
        const char* spec;
        size_t count;
        char32_t first;
        char32_t last;
    };
    // Ranges include both ends, so ascii is 0x7E - 0x20 + 1 = 95. In "41-43,42,digits" the 42 is
    // already in the range, which leaves 3 + 10 = 13, and the digits sort before the letters.
    const Case cases[] = {
        {"ascii", 95, 0x20, 0x7E},
        {"digits", 10, '0', '9'},
        {"cyrillic", 96, 0x400, 0x45F},
        {"latin-ext-a", 128, 0x100, 0x17F},
        {"0400-040F, U+2026", 17, 0x400, 0x2026},
        {"41-43,42,digits", 13, '0', 'C'},
        {"u+3f", 1, '?', '?'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spec);
        std::vector<char32_t> codes;
        std::string error;
        ASSERT_TRUE(ParseCharacterSet(c.spec, codes, error)) << error;
        EXPECT_EQ(codes.size(), c.count);
        EXPECT_EQ(codes.front(), c.first);
        EXPECT_EQ(codes.back(), c.last);
        EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
        // Looks at neighbours only, which finds every repeat because the codes are sorted.
        EXPECT_EQ(std::adjacent_find(codes.begin(), codes.end()), codes.end());
    }
}

TEST(CharacterSetTest, RefusesMalformedItemsAndKeepsTheOutputUntouched) {
    // Among these are a reversed range, an empty item, a surrogate (D800), a code above the last
    // one, 10FFFF, and a range without an end.
    for (const char* spec : {"", "latin", "0450-0400", "zz", "41,,42", "D800", "110000", "41-"}) {
        SCOPED_TRACE(spec);
        std::vector<char32_t> codes = {'x'};
        std::string error;
        EXPECT_FALSE(ParseCharacterSet(spec, codes, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(codes, std::vector<char32_t>{'x'});
    }
}

TEST(CharacterSetTest, GameSetHoldsTheLettersAndMarksTextsNeed) {
    std::vector<char32_t> game = GameCharacterSet();
    // The binary search relies on GameCharacterSet returning its codes in order.
    auto has = [&](char32_t c) { return std::binary_search(game.begin(), game.end(), c); };
    for (char32_t c : std::u32string(U"|?09AZaz ÀÿĀſЀџЁёЙй«»—…№")) {
        EXPECT_TRUE(has(c)) << static_cast<uint32_t>(c);
    }
    // No control characters and no soft hyphen, which has no visible glyph.
    EXPECT_FALSE(has(0x7F));
    EXPECT_FALSE(has(0x9F));
    EXPECT_FALSE(has(0xAD));
}

TEST(CharacterSetTest, DecodesUtf8AndReplacesInvalidBytes) {
    // D0 96 carries the bits 0x10 and 0x16, so 0x10 * 64 + 0x16 = 0x416.
    EXPECT_EQ(DecodeUtf8("A\xD0\x96\xE2\x80\xA6"), U"A\u0416\u2026");
    EXPECT_EQ(DecodeUtf8("\xF0\x9F\x98\x80"), U"\U0001F600");
    EXPECT_EQ(DecodeUtf8("a\xFFz"), U"a\uFFFDz");
    EXPECT_EQ(DecodeUtf8("\xD0"), U"\uFFFD");              // cut short at the end
    // The first two bytes are replaced one by one, and z is read as a letter of its own, not
    // swallowed by the broken sequence.
    EXPECT_EQ(DecodeUtf8("\xE2\x80z"), U"\uFFFD\uFFFDz");  // bad continuation
}
