/*
 * Tests two bitmap fonts that are filled from an XML descriptor and a texture and drawn through a
 * recording device. The device hands back the draws a callable caused, so positions, texture
 * coordinates and counts are compared as numbers that can be worked out from the descriptor.
 * ZC_FONT lays out a whole text with kerning, skips missing glyphs and refuses texts beyond its
 * capacity. ZC_GUI_FONT draws glyph by glyph through one shared quad, puts a question mark for
 * missing glyphs and cuts long formatted texts.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/ZC_FONT.h"
#include "engine/graphics/ZC_GUI_FONT.h"
#include "engine/graphics/ZS_QUAD.h"
#include "engine/render/ZS_TEXTURE.h"
#include "tests/support/RecordingDevice.h"

using namespace ZAR;

namespace {

// A: 10 by 12 at (0, 0), advance 11; B: 8 by 12 at (10, 0), offsets -1 and -2, advance 9;
// "%" and "s" advance 7; space advance 5. Kerning A then B: -2. No "?".
const char* kDescriptor = R"(<font>
  <info face="Fixture Sans" size="12"/>
  <common lineHeight="16" base="13" scaleW="128" scaleH="64" pages="1"/>
  <pages><page id="0" file="fixture.png"/></pages>
  <chars count="5">
    <char id="65" x="0" y="0" width="10" height="12" xoffset="1" yoffset="2" xadvance="11"/>
    <char id="66" x="10" y="0" width="8" height="12" xoffset="-1" yoffset="-2" xadvance="9"/>
    <char id="37" x="20" y="0" width="6" height="12" xoffset="0" yoffset="0" xadvance="7"/>
    <char id="115" x="30" y="0" width="6" height="12" xoffset="0" yoffset="0" xadvance="7"/>
    <char id="32" x="0" y="0" width="0" height="0" xadvance="5"/>
  </chars>
  <kernings count="2">
    <kerning first="65" second="66" amount="-2"/>
    <kerning first="65" second="999" amount="4"/>
  </kernings>
</font>)";

// Loads a fresh font for each test. The descriptor document stays a member because some tests load
// from it again.
class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(doc.load_string(kDescriptor));
        texture = recording.Device().CreateTexture(128, 64);
        // The last argument is the capacity, the longest text the font will draw.
        ASSERT_TRUE(font.Load(doc.document_element(), texture, 600));
        font.alignment = 0;  // upper left: the pen starts at the draw position
    }

    // Draws at the origin, so the vertices equal the layout offsets. The returned list belongs to
    // the recorder and not to the caller.
    const std::vector<RecordingBackend::IndexedDraw>& DrawText(const std::wstring& text) {
        return recording.Record([&] { font.DrawText(0.0f, 0.0f, text); });
    }

    // Declared first and so destroyed last: the texture comes from its device, and the font was
    // loaded with that texture.
    testkit::RecordingDevice recording;
    pugi::xml_document doc;
    ZS_TEXTURE* texture = nullptr;
    ZC_FONT font;
};

}  // namespace

TEST_F(FontTest, DescriptorFillsGlyphsAndKerning) {
    EXPECT_EQ(font.face, "Fixture Sans");
    EXPECT_EQ(font.lineHeight, 16u);
    EXPECT_EQ(font.base, 13u);
    EXPECT_EQ(font.GlyphCount(), 5u);
    const ZS_GLYPH* b = font.FindGlyph('B');
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->xoffset, -1);
    EXPECT_EQ(b->yoffset, -2);
    // Texture coordinates are pixels divided by the page size: B spans x 10 to 18 of 128 and y 0
    // to 12 of 64.
    EXPECT_FLOAT_EQ(b->u0, 10.0f / 128.0f);
    EXPECT_FLOAT_EQ(b->u1, 18.0f / 128.0f);
    EXPECT_FLOAT_EQ(b->v1, 12.0f / 64.0f);
    // A pair is kept with its second glyph under the code of the first, so layout looks up the
    // previous character in the current glyph.
    EXPECT_EQ(b->kerning.at('A'), -2);
    EXPECT_EQ(font.FindGlyph(' ')->width, 0u);  // missing attributes read as 0
    EXPECT_EQ(font.FindGlyph(999), nullptr);    // its kerning pair was dropped
}

TEST_F(FontTest, KerningMovesOneGlyphOnly) {
    // The pen runs 0, 11, 20. Kerning shifts only where B is drawn and not the pen, so the last A
    // is not pulled left by 2.
    const auto rects = font.LayoutRects(L"ABA");
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[0].x0, 1.0f);
    EXPECT_EQ(rects[0].y0, 2.0f);
    EXPECT_EQ(rects[1].x0, 11.0f - 2.0f - 1.0f);  // A's advance, kerning, B's negative offset
    EXPECT_EQ(rects[1].y0, -2.0f);
    EXPECT_EQ(rects[2].x0, 20.0f + 1.0f);  // from the unkerned pen
    EXPECT_FLOAT_EQ(rects[1].u0, 10.0f / 128.0f);
    // 11 + 9 + 11; the line break ends the measuring.
    EXPECT_EQ(font.MeasureLine(L"ABA\nBBBB"), 31u);  // no kerning, first line only
}

TEST_F(FontTest, MissingGlyphsLeaveNoQuad) {
    const auto rects = font.LayoutRects(L"B?A");
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[1].x0, 9.0f + 1.0f);  // directly after B's advance
    // 9 + 11: a missing glyph has no width either, so measuring and drawing agree.
    EXPECT_EQ(font.MeasureLine(L"B?A"), 20u);
    const auto& draws = DrawText(L"B?A");
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].vertexCount, 8);
    EXPECT_EQ(draws[0].indexCount, 12);
}

TEST_F(FontTest, AlignmentTable) {
    // The alignment reads as a 3 by 3 grid: the remainder by 3 picks left, centre or right, the
    // quotient top, middle or bottom. "AB" is 20 wide and 16 high, so 5 gives -20 and -8. A value
    // outside 0..8, such as 42, acts like 0.
    const struct {
        int alignment;
        float x, y;
    } cases[] = {{0, 0, 0},    {1, -10, 0}, {2, -20, 0},   {3, 0, -8},    {4, -10, -8},
                 {5, -20, -8}, {6, 0, -16}, {7, -10, -16}, {8, -20, -16}, {42, 0, 0}};
    for (const auto& c : cases) {
        font.alignment = c.alignment;
        EXPECT_EQ(font.AlignOffsetX(L"AB"), c.x) << c.alignment;  // advances 11 + 9
        EXPECT_EQ(font.AlignOffsetY(L"AB"), c.y) << c.alignment;
    }
}

TEST_F(FontTest, LinesAreAlignedEachByItsOwnWidth) {
    font.alignment = 7;  // middle bottom
    // Line breaks give no rectangle: 0 and 1 are the first line, 2 is the single A, 3 to 5 are the
    // three B.
    const auto rects = font.LayoutRects(L"AB\nA\nBBB");
    ASSERT_EQ(rects.size(), 6u);
    // Three lines of 16 start 48 above y; each line is centred on its own width.
    EXPECT_EQ(rects[0].y0, -48.0f + 2.0f);
    EXPECT_EQ(rects[0].x0, -10.0f + 1.0f);
    EXPECT_EQ(rects[2].y0, -32.0f + 2.0f);
    // Half of 11 is kept as 5.5, not rounded to a whole pixel.
    EXPECT_EQ(rects[2].x0, -5.5f + 1.0f);
    EXPECT_EQ(rects[3].y0, -16.0f - 2.0f);
    EXPECT_EQ(rects[3].x0, -13.5f - 1.0f);
    // Kerning does not reach across a line break ("A" then "B" on the next line).
    EXPECT_EQ(font.LayoutRects(L"A\nB")[1].x0, -4.5f - 1.0f);
}

TEST_F(FontTest, WholeTextIsOneDrawCallInTheFontColour) {
    font.color = 0x80102030;
    // Scales x only, so the checks below can tell whether alignment and glyph offset are scaled
    // together and y is left alone.
    font.transform.scaleX = 2.0f;
    font.alignment = 4;
    const auto& draws = recording.Record([&] { font.DrawText(100.0f, 50.0f, L"AB\nAB AB"); });
    ASSERT_EQ(draws.size(), 1u);
    // Seven glyphs, two in the first line and five in the second, make 28 vertices and 42 indices.
    EXPECT_EQ(draws[0].vertexCount, 28);  // the space has a glyph of no size
    EXPECT_EQ(draws[0].indexCount, 42);
    EXPECT_EQ(draws[0].indices[6], 4u);  // quad 1: 4, 5, 6, 4, 6, 7
    EXPECT_EQ(draws[0].indices[11], 7u);
    for (const auto& v : draws[0].vertices) EXPECT_EQ(v.color, 0x80102030u);
    // Scaling is about the draw position: centring 20 gives -10, the glyph offset adds 1, doubled
    // that is -18, so x is 82.
    EXPECT_FLOAT_EQ(draws[0].vertices[0].x, 100.0f + 2.0f * (-10.0f + 1.0f));
    // Two lines of 16 centred start 16 above y, and the offset of A adds 2, giving 36.
    EXPECT_FLOAT_EQ(draws[0].vertices[0].y, 50.0f - 16.0f + 2.0f);
    EXPECT_NE(draws[0].state.texture, 0u);
}

TEST_F(FontTest, VerbatimTextNeverReadsArguments) {
    // A name with "%s" in it, drawn as it stands.
    EXPECT_EQ(DrawText(L"%s")[0].vertexCount, 8);
    EXPECT_EQ(DrawText(L"A%sB")[0].vertexCount, 16);
    // A conversion without its argument fails the whole format: not even the text before
    // it is drawn.
    for (const wchar_t* format : {L"%s", L"AB%s", L"A%d B", L"AB%f"})
        EXPECT_TRUE(recording.Record([&] { font.DrawFormat(0, 0, format); }).empty()) << format;
    // An argument of the wrong type fails the format just as a missing one does.
    EXPECT_TRUE(recording.Record([&] { font.DrawFormat(0, 0, L"AB%d", {L"A"}); }).empty());
    // Typed arguments: the name is inserted, its "%s" stays text.
    const auto& named =
        recording.Record([&] { font.DrawFormat(0, 0, L"A%s", {std::wstring(L"%s")}); });
    ASSERT_EQ(named.size(), 1u);
    // Three glyphs: A, "%" and "s".
    EXPECT_EQ(named[0].vertexCount, 12);
    const auto& number = recording.Record([&] { font.DrawFormat(0, 0, L"%d%%", {42}); });
    ASSERT_EQ(number.size(), 1u);
    EXPECT_EQ(number[0].vertexCount, 4);  // "42%": only "%" has a glyph
}

TEST_F(FontTest, TextsLongerThanTheBufferDrawNothing) {
    // Reloaded with room for four, so that the limit can be met exactly and then passed by one.
    ASSERT_TRUE(font.Load(doc.document_element(), texture, 4));
    EXPECT_EQ(font.Capacity(), 4);
    EXPECT_EQ(DrawText(L"ABAB")[0].vertexCount, 16);
    // One character too many drops the whole text; it is not cut to the part that fits.
    EXPECT_TRUE(DrawText(L"ABABA").empty());
    EXPECT_EQ(recording.Record([&] { font.DrawFormat(0, 0, L"AB%s", {L"AB"}); })[0].vertexCount,
              16);
    // The limit applies to the text after formatting: AB and ABA make five, although the format
    // itself is only four long.
    EXPECT_TRUE(recording.Record([&] { font.DrawFormat(0, 0, L"AB%s", {L"ABA"}); }).empty());
}

TEST_F(FontTest, ReloadKeepsTheOwnersColourAndAlignment) {
    font.color = 0xff00ff00;
    font.alignment = 0;
    // Load leaves the colour and alignment chosen by the owner; Clear is what returns them to
    // white and 4. The alignment of 0 differs from that default, so a reset during Load would be
    // noticed.
    ASSERT_TRUE(font.Load(doc.document_element(), texture, 600));
    EXPECT_EQ(font.color, 0xff00ff00u);
    EXPECT_EQ(font.alignment, 0);
    font.Clear();
    EXPECT_EQ(font.color, 0xFFFFFFFFu);
    EXPECT_EQ(font.alignment, 4);
    EXPECT_FALSE(font.IsLoaded());
}

TEST_F(FontTest, BadDescriptorsGiveAnEmptyFont) {
    // In turn: no glyphs, a page width of 0, no page height, nothing at all. Texture coordinates
    // are divided by the page size, so a size of 0 or a missing one has to be refused.
    const char* bad[] = {
        "<font><common lineHeight='16' scaleW='128' scaleH='64'/></font>",
        "<font><common lineHeight='16' scaleW='0' scaleH='64'/><chars><char "
        "id='65'/></chars></font>",
        "<font><common lineHeight='16' scaleW='128'/><chars><char id='65'/></chars></font>",
        "<font/>",
    };
    for (const char* text : bad) {
        pugi::xml_document d;
        ASSERT_TRUE(d.load_string(text));
        ZC_FONT empty;
        EXPECT_FALSE(empty.Load(d.document_element(), texture, 600)) << text;
        EXPECT_FALSE(empty.IsLoaded());
        // After a failed Load the font stays usable: it measures 0 and draws nothing.
        EXPECT_EQ(empty.MeasureLine(L"A"), 0u);
        EXPECT_TRUE(recording.Record([&] { empty.DrawText(0, 0, L"A"); }).empty()) << text;
        EXPECT_TRUE(recording.Record([&] { empty.DrawFormat(0, 0, L"A"); }).empty()) << text;
    }
    ZC_FONT none;
    // A null node or a null texture is refused as well.
    EXPECT_FALSE(none.Load(pugi::xml_node(), texture, 600));
    EXPECT_FALSE(none.Load(doc.document_element(), nullptr, 600));
    EXPECT_TRUE(none.LayoutRects(L"A").empty());
}

namespace {

// The small font: A advance 11, B advance 9 with offsets -1 and -2, "?" advance 6.
const char* kGuiDescriptor = R"(<font>
  <common lineHeight="14" base="11" scaleW="64" scaleH="64"/>
  <pages><page id="0" file="gui.png"/></pages>
  <chars count="4">
    <char id="65" x="0" y="0" width="10" height="12" xoffset="1" yoffset="2" xadvance="11"/>
    <char id="66" x="16" y="32" width="8" height="12" xoffset="-1" yoffset="-2" xadvance="9"/>
    <char id="63" x="32" y="0" width="6" height="12" xoffset="0" yoffset="0" xadvance="6"/>
    <char id="66" x="16" y="16" width="8" height="12" xoffset="-1" yoffset="-2" xadvance="9"/>
  </chars>
</font>)";

// The font is made in SetUp and held by pointer, because its constructor needs the parsed
// descriptor and the texture.
class GuiFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(doc.load_string(kGuiDescriptor));
        texture = recording.Device().CreateTexture(64, 64);
        font = std::make_unique<ZC_GUI_FONT>(doc.document_element(), texture);
    }

    testkit::RecordingDevice recording;
    pugi::xml_document doc;
    ZS_TEXTURE* texture = nullptr;
    std::unique_ptr<ZC_GUI_FONT> font;
};

}  // namespace

TEST_F(GuiFontTest, LoadsGlyphsWithARepeatedIdReplacingTheFirst) {
    // Four entries, but code 66 appears twice, so three glyphs remain.
    EXPECT_EQ(font->GlyphCount(), 3);
    EXPECT_EQ(font->lineHeight, 14);
    EXPECT_EQ(font->boxHeight, 20);
    EXPECT_EQ(font->alignment, 0);
    EXPECT_EQ(font->textureWidth, 64);
    // 16 / 64 from the later entry; the first one, at y 32, would give 0.5.
    EXPECT_FLOAT_EQ(font->FindGlyph('B')->v0, 0.25f);
    ASSERT_NE(font->Quad(), nullptr);
    EXPECT_TRUE(font->Quad()->OwnsTransform());

    pugi::xml_document empty;
    ASSERT_TRUE(empty.load_string("<font><common lineHeight='14'/><chars/></font>"));
    ZC_GUI_FONT none(empty.document_element(), texture);
    // Load reports -1 when there are no glyphs or no texture.
    EXPECT_EQ(none.Load(empty.document_element(), texture), -1);
    EXPECT_EQ(none.Load(doc.document_element(), nullptr), -1);
    // With no glyphs there is not even a question mark to fall back on, so nothing is drawn and
    // the advance is 0.
    EXPECT_EQ(none.DrawGlyph('A', 0, 0), 0);
}

TEST_F(GuiFontTest, MissingCharactersAreDrawnAsQuestionMarksButMeasureZero) {
    // 11 + 0 + 9: x counts nothing here, though its question mark moves the drawing pen by 6, so
    // drawn text can be wider than measured.
    EXPECT_EQ(font->MeasureLine(L"AxB"), 20.0f);
    EXPECT_EQ(font->GlyphAdvance('x'), 0);
    const auto& draws = recording.Record([&] { font->DrawText(100, 50, L"AxB"); });
    // One draw per glyph through the shared quad, batched by the device into one call.
    ASSERT_EQ(draws.size(), 1u);
    ASSERT_EQ(draws[0].vertexCount, 12);
    const auto& v = draws[0].vertices;
    EXPECT_FLOAT_EQ(v[0].x, 101.0f);  // A at its offset
    EXPECT_FLOAT_EQ(v[0].y, 52.0f);
    EXPECT_FLOAT_EQ(v[4].x, 111.0f);  // "?" after A's advance
    // The question mark sits at x 32 of the 64 wide texture.
    EXPECT_FLOAT_EQ(v[4].u, 0.5f);
    // 100 + 11 + 6 - 1.
    EXPECT_FLOAT_EQ(v[8].x, 116.0f);  // B after the "?" advance, offset -1
    EXPECT_FLOAT_EQ(v[8].y, 48.0f);
    // Vertex 10 is the corner opposite vertex 8, so the difference is the glyph's width.
    EXPECT_FLOAT_EQ(v[10].x - v[8].x, 8.0f);
}

TEST_F(GuiFontTest, SpacingScaleAndAlignmentMoveThePen) {
    // The spacing is added to each advance before scaling, the last character included.
    font->letterSpacing = 1.0f;
    font->Quad()->transform->scaleX = 2.0f;
    EXPECT_EQ(font->MeasureLine(L"AB\nAAAA"), 44.0f);  // (11 + 1) * 2 + (9 + 1) * 2
    font->alignment = 4;
    // The width is (12 + 10) * 2 = 44, and centring takes half of it.
    EXPECT_EQ(font->AlignOffsetX(L"AB"), -22);
    // Two lines of 14 make 28, and half of that is 14; the x scale has no part in it.
    EXPECT_EQ(font->AlignOffsetY(L"AB\nA"), -14);
    font->alignment = 5;
    EXPECT_EQ(font->AlignOffsetX(L"AB"), -44);
    font->alignment = 7;
    EXPECT_EQ(font->AlignOffsetX(L"B"), -10);  // 9 + 1, doubled, halved
    font->alignment = 2;
    EXPECT_EQ(font->AlignOffsetY(L"AB"), 0);
    font->alignment = 0;
    font->lineGap = 3;
    const auto& draws = recording.Record([&] { font->DrawText(0, 0, L"A\nB"); });
    // The pen drops by 14 + 3 = 17, and the offset of B lifts the glyph by 2.
    ASSERT_EQ(draws.size(), 1u);
    // The second line starts at pen 0, one line height and gap down.
    EXPECT_FLOAT_EQ(draws[0].vertices[4].y, 17.0f - 2.0f);
}

TEST_F(GuiFontTest, FormatIsTypedAndCutToTheBuffer) {
    const auto& one = recording.Record([&] { font->DrawFormat(0, 0, L"%s", {L"%s"}); });
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].vertexCount, 8);  // "%" and "s", each as "?"
    // A conversion without its argument draws nothing at all, the text before it included.
    for (const wchar_t* format : {L"%s", L"AB%s", L"A%d B"})
        EXPECT_TRUE(recording.Record([&] { font->DrawFormat(0, 0, format); }).empty()) << format;
    const std::wstring longText(700, L'A');
    const auto& cut = recording.Record([&] { font->DrawFormat(0, 0, L"%s", {longText}); });
    int vertices = 0;
    for (const auto& d : cut) vertices += d.vertexCount;
    // A formatted text beyond the buffer is cut to 599 characters here, where ZC_FONT would draw
    // none of it. The vertices are summed over the draws because so many glyphs need not arrive in
    // a single one.
    EXPECT_EQ(vertices, 4 * 599);
}

TEST_F(GuiFontTest, ExtremeDescriptorNumbersStayInRange) {
    pugi::xml_document extreme;
    ASSERT_TRUE(extreme.load_string(R"(<font><common lineHeight="2000000000"/><chars>
      <char id="65" x="2147483647" y="2147483647" width="2147483647" height="2147483647"
            xoffset="2147483647" yoffset="0" xadvance="5"/></chars></font>)"));
    // Both x + width and three lines of 2000000000 exceed a 32-bit int. Wrapped sums would put the
    // right edge left of the left one, or give the bottom alignment a wrong sign. The descriptor
    // names no page size, yet the glyph still loads.
    ZC_GUI_FONT big(extreme.document_element(), texture);
    const ZS_GUI_GLYPH* a = big.FindGlyph('A');
    ASSERT_NE(a, nullptr);
    EXPECT_GT(a->u1, a->u0);
    EXPECT_GT(a->v1, a->v0);
    big.alignment = 6;
    EXPECT_LT(big.AlignOffsetY(L"A\nA\nA"), 0);
    const auto& draws = recording.Record([&] { big.DrawText(100, 0, L"A\nA\nA"); });
    ASSERT_FALSE(draws.empty());
    EXPECT_GT(draws[0].vertices[0].x, 100.0f);  // the offset is not wrapped round

    pugi::xml_document wide;
    ASSERT_TRUE(wide.load_string(R"(<font><common lineHeight="14"/><chars>
      <char id="65" width="4" height="4" xadvance="2000000000"/></chars></font>)"));
    ZC_GUI_FONT far(wide.document_element(), texture);
    far.alignment = 2;
    // Four advances of 2000000000 make 8000000000, more than an int holds, so the offset has to
    // stay far negative instead of wrapping to some small or positive value.
    EXPECT_LE(far.AlignOffsetX(L"AAAA"), -2000000000);
    far.alignment = 0;
    const auto& pen = recording.Record([&] { far.DrawText(0, 0, L"AAAA"); });
    ASSERT_FALSE(pen.empty());
    // Starts below 0 so that the first glyph, drawn at 0, passes. In 32 bits the pen would wrap to
    // a negative value after two advances, and the comparison would fail.
    float previous = -1.0f;
    for (const auto& d : pen) {
        // Steps by four to read the first corner of each quad, across however many draws the
        // device made.
        for (int i = 0; i < d.vertexCount; i += 4) {
            EXPECT_GE(d.vertices[i].x, previous);  // the pen only moves right
            previous = d.vertices[i].x;
        }
    }
}
