#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/SceneResources.h"
#include "engine/gui/ZC_GUI_LINEBOX.h"
#include "tests/support/TinyFont.h"
#include "tests/support/WidgetScene.h"

using namespace ZAR;
using testkit::CodeOf;

namespace {

// A 200 by 40 box centred on (300, 200) in the tiny font (advance 7): with the default margins
// of 4 its input area is 192 by 32, from x 204 to 396.
class LineBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        testkit::WriteTinyFont(widgets.scene.resources);
        widgets.scene.resources.WritePng("box.png", 200, 40);
        widgets.Mount();
        box.SetPosition(300.0f, 200.0f, 0.0f);
        box.LoadResources();
        ASSERT_NE(box.Font(), nullptr);
    }

    // A left press with the pointer at (x, y), and its release.
    ZS_GUI_EVENT* Click(int x, int y) {
        widgets.MoveTo(box, x, y);
        ZS_GUI_EVENT* pressed = widgets.Press(box);
        widgets.Release(box);
        return pressed;
    }
    // A key press in a pass of its own that types c (0: nothing).
    ZS_GUI_EVENT* Key(int32_t key, wchar_t c = 0) {
        widgets.input.NextPass();
        widgets.input.Press(key, c);
        return box.DispatchMouseDown();
    }
    ZS_GUI_EVENT* Type(wchar_t c) { return Key(65, c); }
    void TypeAll(const std::wstring& text) {
        for (wchar_t c : text) Type(c);
    }
    // The glyphs drawn over the background (the first quad).
    testkit::DrawnBox Glyphs() {
        auto draws = widgets.scene.device.Record([&] { box.Draw(); });
        for (auto& draw : draws) {
            if (draw.vertices.size() < 4) continue;
            draw.vertices.erase(draw.vertices.begin(), draw.vertices.begin() + 4);
            draw.vertexCount -= 4;
            break;
        }
        return testkit::BoundsOf(draws);
    }

    testkit::WidgetScene widgets;
    ZC_GUI_LINEBOX box{2, "box.png", "tiny_font.png", "tiny_font.xml"};
};

}  // namespace

TEST_F(LineBoxTest, ALeftPressInsideTheAreaTakesTheFocusAndOutsideDropsIt) {
    EXPECT_EQ(CodeOf(Type(L'a')), -1);  // no focus yet
    EXPECT_EQ(CodeOf(Click(206, 200)), GUI_EVENT_PRESS);
    EXPECT_TRUE(box.focus);
    EXPECT_EQ(CodeOf(Click(202, 200)), -1);  // in the margin, outside the area
    EXPECT_FALSE(box.focus);
    Click(300, 214);
    ASSERT_TRUE(box.focus);
    // Typing works wherever the pointer is while the box has the focus.
    widgets.MoveTo(box, 900, 700);
    EXPECT_EQ(CodeOf(Type(L'a')), GUI_EVENT_CHANGED);
    EXPECT_EQ(box.GetText(), L"a");

    // With clicks ignored a press neither takes nor drops the focus.
    box.ignoreClicks = true;
    EXPECT_EQ(CodeOf(Click(900, 700)), -1);
    EXPECT_TRUE(box.focus);
    box.focus = false;
    EXPECT_EQ(CodeOf(Click(300, 200)), -1);
    EXPECT_FALSE(box.focus);

    // An owner may have it take the focus on every move.
    box.takeFocusOnMove = true;
    EXPECT_EQ(CodeOf(widgets.MoveTo(box, 900, 700)), GUI_EVENT_FOCUS);
    EXPECT_TRUE(box.focus);
}

TEST_F(LineBoxTest, EditingKeysMoveTheCaretAndStopAtBothEnds) {
    Click(300, 200);
    TypeAll(L"abc");
    EXPECT_EQ(box.Caret(), 3u);
    Key(39);  // right at the end
    EXPECT_EQ(box.Caret(), 3u);
    Key(46);  // delete at the end
    EXPECT_EQ(box.GetText(), L"abc");
    Key(37);
    Type(L'X');
    EXPECT_EQ(box.GetText(), L"abXc");
    EXPECT_EQ(box.Caret(), 3u);
    Key(8);
    EXPECT_EQ(box.GetText(), L"abc");
    EXPECT_EQ(box.Caret(), 2u);
    for (int i = 0; i < 4; ++i) Key(37);
    EXPECT_EQ(box.Caret(), 0u);
    EXPECT_EQ(CodeOf(Key(8)), -1);  // backspace at 0
    EXPECT_EQ(box.GetText(), L"abc");
    EXPECT_EQ(CodeOf(Key(46)), -1);  // delete reports nothing
    EXPECT_EQ(box.GetText(), L"bc");
    EXPECT_EQ(box.Caret(), 0u);
}

TEST_F(LineBoxTest, KeysThatTypeNothingNeverInsert) {
    Click(300, 200);
    // The input state keeps a control key's last typed character; the box must not take it.
    widgets.input.NextPass();
    widgets.input.Press(65, L'q');
    box.DispatchMouseDown();
    ASSERT_EQ(box.GetText(), L"q");
    for (int32_t key : {13, 16, 17, 20, 27, 35, 36, 38, 40, 45}) {
        widgets.input.Press(key, L'z');
        EXPECT_EQ(box.DispatchMouseDown(), nullptr) << key;
    }
    EXPECT_EQ(CodeOf(Key(9, L'\t')), -1);
    EXPECT_EQ(CodeOf(Key(2)), -1);  // the right button types nothing
    EXPECT_EQ(box.GetText(), L"q");
}

TEST_F(LineBoxTest, TypingStopsAtEachLimit) {
    const struct {
        const char* what;
        uint32_t maxCharacters;
        int32_t maxPixels;
        std::wstring forbidden;
        std::wstring typed;
        std::wstring kept;
    } kCases[] = {
        {"three characters", 3, ZC_GUI_LINEBOX::kNoPixelLimit, L"", L"abcd", L"abc"},
        // Typing goes on while the present text is narrower than the limit: 14 pixels hold
        // two characters of 7, and the third finds the text at the limit.
        {"fourteen pixels", ZC_GUI_LINEBOX::kNoCharacterLimit, 14, L"", L"abcd", L"ab"},
        {"fifteen pixels", ZC_GUI_LINEBOX::kNoCharacterLimit, 15, L"", L"abcd", L"abc"},
        {"forbidden", ZC_GUI_LINEBOX::kNoCharacterLimit, ZC_GUI_LINEBOX::kNoPixelLimit, L" *_",
         L"a b*c_d", L"abcd"},
        // The area (192) must hold the present text and two more advances: 25 characters of
        // 7 still do, so a 26th goes in.
        {"the area", ZC_GUI_LINEBOX::kNoCharacterLimit, ZC_GUI_LINEBOX::kNoPixelLimit, L"",
         std::wstring(40, L'w'), std::wstring(26, L'w')},
    };
    for (const auto& c : kCases) {
        box.SetText(L"");
        box.maxCharacters = c.maxCharacters;
        box.maxPixels = c.maxPixels;
        box.forbiddenCharacters = c.forbidden;
        Click(300, 200);
        int reports = 0;
        for (wchar_t ch : c.typed) reports += CodeOf(Type(ch)) == GUI_EVENT_CHANGED;
        EXPECT_EQ(box.GetText(), c.kept) << c.what;
        EXPECT_EQ(reports, int(c.kept.size())) << c.what;
    }
    // The owner's text may hold what typing refuses.
    EXPECT_TRUE(box.SetText(L"a*b_c"));
    box.forbiddenCharacters = L"*_";
    EXPECT_TRUE(box.SetText(L"a*b_c"));
    EXPECT_EQ(box.GetText(), L"a*b_c");
}

TEST_F(LineBoxTest, SetTextChecksItsLimitsAndPutsTheCaretAtTheStart) {
    ZC_GUI_LINEBOX unloaded(3, "box.png", "tiny_font.png", "tiny_font.xml");
    EXPECT_FALSE(unloaded.SetText(L"abc"));
    EXPECT_EQ(unloaded.GetText(), L"");

    EXPECT_TRUE(box.SetText(L"hello"));
    EXPECT_EQ(box.Caret(), 0u);
    box.SetCaret(99);
    EXPECT_EQ(box.Caret(), 5u);
    box.maxCharacters = 4;
    EXPECT_FALSE(box.SetText(L"world"));
    EXPECT_EQ(box.GetText(), L"hello");
    box.maxCharacters = ZC_GUI_LINEBOX::kNoCharacterLimit;
    box.maxPixels = 20;
    EXPECT_FALSE(box.SetText(L"abc"));  // 21 pixels
    EXPECT_TRUE(box.SetText(L"ab"));
    box.maxPixels = ZC_GUI_LINEBOX::kNoPixelLimit;
    EXPECT_TRUE(box.SetText(std::wstring(27, L'w')));  // 189 pixels fit the area of 192
    EXPECT_FALSE(box.SetText(std::wstring(28, L'w')));
}

TEST_F(LineBoxTest, TheCaretShowsAHalfPeriodAfterEachKeyThenBlinks) {
    box.blinkHalfPeriod = 0.25f;
    widgets.delta.Set(0.125f);
    Click(300, 200);
    Type(L'a');
    // The half-period counts down in two frames; the frame after toggles the caret.
    const bool kShown[] = {true, true, false, false, false, true, true, true, false};
    for (size_t frame = 0; frame < std::size(kShown); ++frame) {
        EXPECT_EQ(box.DispatchUpdate(), nullptr);
        EXPECT_EQ(box.CaretShown(), kShown[frame]) << frame;
    }
    EXPECT_EQ(Glyphs().quads, 1);  // the text only
    Key(37);
    EXPECT_TRUE(box.CaretShown());
    EXPECT_EQ(Glyphs().quads, 2);  // and the caret
    box.DispatchUpdate();
    box.DispatchUpdate();
    EXPECT_TRUE(box.CaretShown());
    // Without the focus the caret is hidden.
    box.focus = false;
    box.DispatchUpdate();
    EXPECT_FALSE(box.CaretShown());
    // Focus given back (a dialog's refocus) shows the caret in its first frame, even when it
    // went in the middle of a half-period.
    box.focus = true;
    Key(37);
    box.focus = false;
    box.DispatchUpdate();
    box.focus = true;
    box.DispatchUpdate();
    EXPECT_TRUE(box.CaretShown());
}

TEST_F(LineBoxTest, TextStaysInsideTheAreaForEveryAlignment) {
    box.SetText(std::wstring(24, L'w'));  // 168 pixels
    box.SetCaret(24);
    const struct {
        int32_t code;
        int32_t alignment;
        float left, right;  // the text's ends, the caret included
    } kCases[] = {
        // Left: 10 pixels (half the font's box) inside the area's left edge.
        {0, ZC_GUI_LINEBOX::kAlignLeft, 215.0f, 387.0f},
        {4, ZC_GUI_LINEBOX::kAlignCentre, 217.0f, 389.0f},
        // Right: as far inside the right edge.
        {8, ZC_GUI_LINEBOX::kAlignRight, 219.0f, 391.0f},
    };
    for (const auto& c : kCases) {
        box.SetAlignment(c.code);
        EXPECT_EQ(box.Alignment(), c.alignment);
        const testkit::DrawnBox drawn = Glyphs();
        EXPECT_FLOAT_EQ(drawn.left, c.left) << c.code;
        EXPECT_FLOAT_EQ(drawn.right, c.right) << c.code;
        EXPECT_LT(drawn.right, 396.0f);
        // The glyph cells start the bottom margin above the area's middle.
        EXPECT_FLOAT_EQ(drawn.top, 197.0f);
    }
    box.SetAlignment(9);
    EXPECT_EQ(box.Alignment(), ZC_GUI_LINEBOX::kAlignRight);
    // Margins lay the area out again and keep the alignment.
    box.SetInputArea(20.0f, 4.0f, 40.0f, 4.0f);
    EXPECT_FLOAT_EQ(box.AreaWidth(), 140.0f);
    EXPECT_FLOAT_EQ(box.TextTransform().GetWorld().posX, 290.0f + 70.0f - 10.0f);
}

TEST_F(LineBoxTest, TheColourSetterRecoloursTheGlyphsAtOnce) {
    box.SetText(L"ab");
    box.SetTextColor(0xFF123456);
    EXPECT_EQ(box.Font()->Quad()->vertices[0].color, 0xFF123456u);
    box.SetAlphaRecursive(0.5f);
    EXPECT_EQ(box.Font()->Quad()->vertices[2].color, 0x80123456u);
    box.SetTextColor(0xFFFF0000);
    const auto& draws = widgets.scene.device.Record([&] { box.Draw(); });
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws.back().vertices.back().color, 0x80FF0000u);
    EXPECT_EQ(draws.front().vertices.front().color >> 24, 0x80u);  // the background
}

TEST_F(LineBoxTest, GivesItsTexturesBackAndTakesThemAgain) {
    auto& res = widgets.scene.resources;
    EXPECT_EQ(res.References("box.png"), 1);
    EXPECT_EQ(res.References("tiny_font.png"), 1);
    box.LoadResources();
    EXPECT_EQ(res.References("box.png"), 1);
    box.UnloadResources();
    EXPECT_EQ(res.References("box.png"), 0);
    EXPECT_EQ(res.References("tiny_font.png"), 0);
    EXPECT_TRUE(IsDefaultTexture(box.Font()->Quad()->texture));
    box.LoadResources();
    EXPECT_EQ(res.References("tiny_font.png"), 1);
    EXPECT_FALSE(IsDefaultTexture(box.Font()->Quad()->texture));
    EXPECT_EQ(box.Font()->GlyphCount(), 95);  // built once
}

TEST(LineBoxFont, WithoutAGlyphOrAStandInATypedCharacterIsRefused) {
    testkit::WidgetScene widgets;
    std::string noQuestionMark = testkit::TinyFontDescriptor();
    const size_t at = noQuestionMark.find("<char id=\"63\"");
    noQuestionMark.erase(at, noQuestionMark.find('\n', at) - at);
    widgets.scene.resources.Write("no_stand_in.xml", noQuestionMark);
    testkit::WriteTinyFont(widgets.scene.resources);
    widgets.scene.resources.WritePng("box.png", 200, 40);
    widgets.Mount();

    const struct {
        const char* font;
        std::wstring kept;
    } kCases[] = {
        {"tiny_font.xml", L"a\u00e9b"},  // drawn with "?"
        {"no_stand_in.xml", L"ab"},
        {"missing.xml", L""},  // an empty font has no glyph at all
    };
    for (const auto& c : kCases) {
        ZC_GUI_LINEBOX box(2, "box.png", "tiny_font.png", c.font);
        box.SetPosition(300.0f, 200.0f, 0.0f);
        testing::internal::CaptureStderr();
        box.LoadResources();
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(errors.find("missing.xml") != std::string::npos,
                  std::string(c.font) == "missing.xml")
            << errors;
        ASSERT_NE(box.Font(), nullptr) << c.font;
        widgets.MoveTo(box, 300, 200);
        widgets.Press(box);
        widgets.Release(box);
        for (wchar_t ch : std::wstring(L"a\u00e9b")) {
            widgets.input.NextPass();
            widgets.input.Press(65, ch);
            box.DispatchMouseDown();
        }
        EXPECT_EQ(box.GetText(), c.kept) << c.font;
        // The owner's text still goes in.
        EXPECT_TRUE(box.SetText(L"xyz")) << c.font;
        box.Draw();  // and drawing an empty font is harmless
    }
}
