/*
 * Fixes the behaviour of the text helpers: splitting, codes from names, time display, printf-like
 * formatting into wide buffers, UTF-8 conversion and hexadecimal parsing. Much of it concerns odd
 * input, which has to give a defined result instead of an error or an overrun. The formatting
 * tests check text and result together, since the result tells apart a complete text (its length),
 * one cut by the buffer (-1) and one ended by a missing or mismatched argument (0).
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "engine/text/TextUtils.h"
#include "engine/text/Utf8.h"
#include "engine/text/WideFormat.h"

using namespace ZAR;
using Pieces = std::vector<std::string>;

TEST(TextSplit, PiecesFollowTheDelimiterRule) {
    // A delimiter at the end adds no empty piece, but one at the start or two in a row do. The
    // last argument chooses whether delimiters are dropped or stay at the end of their piece.
    EXPECT_EQ(SplitString("a|b|", '|', true), (Pieces{"a", "b"}));
    EXPECT_EQ(SplitString("|a", '|', true), (Pieces{"", "a"}));
    EXPECT_EQ(SplitString("a|b", '|', false), (Pieces{"a|", "b"}));
    EXPECT_EQ(SplitString("1  2 ", ' ', true), (Pieces{"1", "", "2"}));
    EXPECT_TRUE(SplitString("", ' ', true).empty());
    EXPECT_EQ(SplitStringAt("gameplay::pause::x", "::", true), (Pieces{"gameplay", "pause", "x"}));
    EXPECT_EQ(SplitStringAt("a::", "::", false), (Pieces{"a::"}));
}

TEST(TextCodes, HotSpotsAndPlatforms) {
    EXPECT_EQ(HotSpotFromName("HS_UL"), 0);
    EXPECT_EQ(HotSpotFromName("HS_DR"), 8);
    // Names are case-sensitive, and an unknown or empty one gives 4, the same code as "HS_MID".
    // Unknown platforms fall back to 0.
    EXPECT_EQ(HotSpotFromName("HS_MID"), 4);
    EXPECT_EQ(HotSpotFromName("hs_ul"), 4);
    EXPECT_EQ(HotSpotFromName(""), 4);
    EXPECT_EQ(PlatformFromName("osx"), 1);
    EXPECT_EQ(PlatformFromName("iOS"), 2);
    EXPECT_EQ(PlatformFromName("android"), 3);
    EXPECT_EQ(PlatformFromName("win"), 0);
    EXPECT_EQ(PlatformFromName(""), 0);
}

TEST(TextTime, MinutesAndHours) {
    // Fractions are cut off, not rounded, and hours appear only from 3600 s: 3725 is 1 × 3600 + 2
    // × 60 + 5.
    EXPECT_EQ(FormatTime(59.9f), L"00:59");
    EXPECT_EQ(FormatTime(125.0f), L"02:05");
    EXPECT_EQ(FormatTime(3600.0f), L"01:00:00");
    EXPECT_EQ(FormatTime(3725.0f), L"01:02:05");
    // The value is limited before conversion: 2147483647 s is 596523 hours, 14 minutes and 7
    // seconds.
    EXPECT_EQ(FormatTime(1e30f), L"596523:14:07");  // held at the largest int
    EXPECT_EQ(FormatTime(NAN), L"00:00");
}

TEST(TextFormat, Conversions) {
    wchar_t buffer[64];
    struct Case {
        const wchar_t* format;
        std::initializer_list<FormatArg> args;
        const wchar_t* text;
        int result;
    };
    // Zero padding applies to numbers only, after the sign, and the width counts the whole field.
    // An unsupported conversion such as "%x" loses its percent sign and prints its letter, and the
    // "l" in "%ld" is skipped.
    const Case cases[] = {
        {L"%03d%%", {7}, L"007%", 4},         {L"%5s", {L"ab"}, L"   ab", 5},
        {L"%05s", {L"ab"}, L"   ab", 5},      {L"%x", {1}, L"x", 1},
        {L"%i/%d", {3, 12}, L"3/12", 4},      {L"%.2f", {2.5}, L"2.50", 4},
        {L"%06.1f", {3.14159}, L"0003.1", 6}, {L"%ld", {42}, L"42", 2},
        {L"plain", {}, L"plain", 5},          {L"%04d", {-7}, L"-007", 4},
        {L"%3d", {-7}, L" -7", 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatWideV(buffer, 64, c.format, c.args.begin(), c.args.size()), c.result)
            << c.format;
        EXPECT_STREQ(buffer, c.text) << c.format;
    }
}

TEST(TextFormat, FieldsFromDataAreBounded) {
    // Widths are held at 256 and precisions at 64, whatever the digits say; a huge precision
    // once took seconds and a gigabyte.
    static wchar_t buffer[2048];
    const std::wstring zeros64(64, L'0');
    struct Case {
        const wchar_t* format;
        FormatArg arg;
        std::wstring text;
    };
    // The expected texts follow from the limits: 1.5 at 64 decimals is a 5 and 63 zeros, and width
    // 256 leaves 255 fill characters beside one digit. In the last case "-1." and 64 zeros make 67
    // characters, so 189 spaces come first. "%0.0f" turns 2.5 into 2 because ties go to the even
    // digit.
    const Case cases[] = {
        {L"%.343443433f", 1.5, L"1.5" + zeros64.substr(1)},
        {L"%.99999999999999999999999f", 0.25, L"0.25" + zeros64.substr(2)},
        {L"%0.0f", 2.5, L"2"},
        {L"%99999999999999999999999d", 7, std::wstring(255, L' ') + L"7"},
        {L"%0999d", -7, L"-" + std::wstring(254, L'0') + L"7"},
        {L"%300s", L"ab", std::wstring(254, L' ') + L"ab"},
        {L"%400.343443433f", -1.0, std::wstring(256 - 67, L' ') + L"-1." + zeros64},
    };
    for (const Case& c : cases) {
        const int n = FormatWideV(buffer, std::size(buffer), c.format, &c.arg, 1);
        EXPECT_EQ(buffer, c.text) << c.format;
        EXPECT_EQ(n, static_cast<int>(c.text.size())) << c.format;
    }
    // The longest double is written whole: 309 digits, the point and two decimals.
    EXPECT_EQ(FormatWide(buffer, std::size(buffer), L"%.2f", {1e308}), 312);
}

TEST(TextFormat, RefusesMissingAndMismatchedArguments) {
    wchar_t buffer[64];
    // A conversion without an argument ends the formatting where it began.
    EXPECT_EQ(FormatWide(buffer, 64, L"ab%scd"), 0);
    EXPECT_STREQ(buffer, L"ab");
    EXPECT_EQ(FormatWide(buffer, 64, L"n=%d %d", {1}), 0);
    EXPECT_STREQ(buffer, L"n=1 ");
    // "%s" given a number, or "%d" given a text, never reads the wrong kind.
    EXPECT_EQ(FormatWide(buffer, 64, L"%s", {5}), 0);
    EXPECT_EQ(FormatWide(buffer, 64, L"%d", {L"x"}), 0);
    EXPECT_EQ(FormatWide(buffer, 64, L"%f", {L"x"}), 0);
    // Capacity.
    EXPECT_EQ(FormatWide(buffer, 4, L"abcdef"), -1);
    EXPECT_STREQ(buffer, L"abc");
    EXPECT_EQ(FormatWide(buffer, 4, L"abc"), 3);
    // With no room even for a terminator, nothing is written. A null format also gives 0.
    EXPECT_EQ(FormatWide(buffer, 0, L"abc"), 0);
    EXPECT_EQ(FormatWide(buffer, 64, nullptr), 0);
    // The cut falls inside the padding, so only two of its three spaces fit.
    EXPECT_EQ(FormatWide(buffer, 3, L"%5sz", {L"ab"}), -1);
    EXPECT_STREQ(buffer, L"  ");
    EXPECT_EQ(FormatWide(buffer, 3, L"%5s", {L"ab"}), -1);  // the last conversion was cut
    EXPECT_EQ(FormatWide(buffer, 4, L"%3d", {123}), 3);     // an exact fit is not a cut
}

TEST(TextFormat, ConversionLettersAsTheFormatterReadsThem) {
    // Letters are listed in the order in which arguments are consumed. "%%", unsupported
    // conversions and ones cut off by the end of the text consume none and add no letter.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"+%d", L"d"},     {L"%i coins", L"i"}, {L"%d of %s", L"ds"}, {L"%05.2f%%", L"f"},
        {L"100%% %x", L""}, {L"%ld", L"d"},      {L"%", L""},          {L"%%%d", L"d"},
        {L"%3", L""},       {L"plain", L""},
    };
    for (const auto& [format, letters] : cases)
        EXPECT_EQ(FormatConversions(format), letters) << format;
}

TEST(TextUtf8, RoundTripAndReplacement) {
    const std::string russian = "Ошибка загрузки";
    EXPECT_EQ(WideToUtf8(Utf8ToWide(russian)), russian);
    // The two bytes carry the bits 3 and 0x29, which join to 0xC0 + 0x29 = 0xE9.
    EXPECT_EQ(Utf8ToWide("a\xC3\xA9"), L"a\u00E9");
    // A code point above 0xFFFF is expected as a single wide character, which needs a 32-bit
    // wchar_t.
    EXPECT_EQ(Utf8ToWide("\xF0\x9F\x98\x80"), std::wstring(1, static_cast<wchar_t>(0x1F600)));
    // The literal is split because "b" is a hexadecimal digit and would otherwise be read as part
    // of the escape before it.
    EXPECT_EQ(Utf8ToWide("a\xFF"
                         "b"),
              L"a\uFFFDb");
    EXPECT_EQ(Utf8ToWide("\xC3"), L"\uFFFD");      // truncated
    // The rejected two-byte form gives one replacement character, not one for each byte.
    EXPECT_EQ(Utf8ToWide("\xC0\xAF"), L"\uFFFD");  // overlong
    EXPECT_EQ(Utf8ToWide("\xED\xA0\x80"
                         "a"),
              L"\uFFFDa");  // an encoded surrogate
    EXPECT_EQ(Utf8ToWide("\xE2\x82"
                         "x"),
              L"\uFFFDx");  // broken sequence keeps the next byte
}

TEST(TextMisc, HexAndBackslashes) {
    EXPECT_EQ(HexToUnsigned("ff"), 255u);
    EXPECT_EQ(HexToUnsigned("0x10"), 16u);
    EXPECT_EQ(HexToUnsigned("q"), 0u);
    // A negative value wraps around in 32 bits: 2^32 - 5 is 0xFFFFFFFB. Beyond 32 bits the result
    // is held at the maximum instead, whatever the sign.
    EXPECT_EQ(HexToUnsigned("-5"), 0xFFFFFFFBu);
    EXPECT_EQ(HexToUnsigned("1FF00FF00"), 0xFFFFFFFFu);  // beyond 32 bits: the largest value
    EXPECT_EQ(HexToUnsigned("-1FF00FF00"), 0xFFFFFFFFu);
    std::string path = "data\\share\\main";
    ReplaceBackslashes(path);
    EXPECT_EQ(path, "data/share/main");
    EXPECT_EQ(IntToWString(-12), L"-12");
}
