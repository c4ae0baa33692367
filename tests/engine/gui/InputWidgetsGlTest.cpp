/*
 * Drives a scene of five input widgets with simulated clicks and key presses, then reads the
 * rendered frame back to see whether the pixels agree with the values. Each widget is put into its
 * final state first, the scene is drawn once, and the table of boxes is counted against that
 * single frame. Coordinates in the clicks and in the table depend on the layout in the scene's
 * XML, so moving a widget there means changing both.
 */
#include <gtest/gtest.h>

#include <cwctype>

#include "engine/gui/ZC_GUI_LINEBOX.h"
#include "engine/gui/ZC_GUI_LISTBOX.h"
#include "engine/gui/ZC_GUI_PROGRESS_BAR.h"
#include "engine/gui/ZC_GUI_SIMPLE_SLIDER.h"
#include "engine/gui/ZC_GUI_SLIDER13.h"
#include "tests/support/ShippedArt.h"

using namespace ZAR;

namespace {

constexpr uint32_t kInk = 0xff2e3a59;
constexpr uint32_t kPaper = 0xfffbf6ea;
constexpr uint32_t kPaperShade = 0xffefe5cf;
constexpr uint32_t kTeal = 0xff2fa39a;
constexpr uint32_t kGreen = 0xff6db55c;

using InputWidgetsGlTest = testkit::ShippedArtGlTest;

}  // namespace

TEST_F(InputWidgetsGlTest, TheInputWidgetsFromTheirDescription) {
    EXPECT_EQ(LoadScene("tests/engine/gui/input_widgets.xml"), "");
    ZC_GUI_OBJECT& root = *scene->root;
    auto* box = dynamic_cast<ZC_GUI_LINEBOX*>(root.FindById(2));
    auto* list = dynamic_cast<ZC_GUI_LISTBOX*>(root.FindById(4));
    auto* volume = dynamic_cast<ZC_GUI_SIMPLE_SLIDER*>(root.FindById(9));
    auto* hints = dynamic_cast<ZC_GUI_SLIDER13*>(root.FindById(11));
    auto* loading = dynamic_cast<ZC_GUI_PROGRESS_BAR*>(root.FindById(7));
    // A cast gives null for a missing ID as well as for a widget of another type, so this one
    // check covers both before the pointers are used.
    ASSERT_TRUE(box && list && volume && hints && loading);

    // A name typed into the line box, a profile picked from the list.
    ClickAt(300, 245);
    ASSERT_TRUE(box->focus);
    // The key code comes from the upper case letter while the character keeps its own case: for
    // "d" the key is 68 and the character is "d".
    for (wchar_t c : std::wstring(L"Ada Lovelace")) Tap(int32_t(std::towupper(c)), c);
    EXPECT_EQ(box->GetText(), L"Ada Lovelace");
    ClickAt(300, 394);
    // With no selection the fallback is empty text, so the comparison fails instead of reading an
    // empty optional.
    EXPECT_EQ(list->GetSelectedText().value_or(L""), L"Grace");
    volume->SetValue(0.7f);
    // Nothing in the test sets this slider, so 40 has to come from loading the description.
    EXPECT_EQ(hints->Value(), 40.0f);
    loading->fraction = 0.6f;
    loading->ApplyValue();

    BeginFrame(0xff444444);
    scene->Draw();
    const testkit::FrameImage frame = CaptureFrame("gui_input_widgets");
    EndFrame();

    // Several rows pair a box that must hold a colour with a neighbour that must not, so a bar
    // filled from end to end fails just as an empty one does. A most of 100000 sets no real limit,
    // since the largest box has 260 x 22 = 5720 pixels; a most of 0 forbids the colour.
    const struct {
        const char* what;
        int left, top, right, bottom;
        uint32_t colour;
        int tolerance;
        int least, most;  // how many pixels of the box are near the colour
    } kChecks[] = {
        {"the typed name in ink", 154, 232, 300, 258, kInk, 90, 150, 100000},
        {"nothing right of the box", 470, 232, 530, 258, kInk, 90, 0, 0},
        {"the selected row's band", 170, 382, 430, 404, kTeal, 8, 4000, 100000},
        {"its name in paper", 170, 382, 260, 404, kPaper, 80, 40, 100000},
        {"no band on the first row", 170, 346, 430, 368, kTeal, 8, 0, 0},
        {"the first name in ink", 170, 346, 260, 368, kInk, 90, 40, 100000},
        {"the volume filled to its knob", 560, 244, 730, 250, kTeal, 10, 500, 100000},
        {"empty after it", 780, 244, 840, 250, kPaperShade, 10, 300, 100000},
        {"the bar green to 60 per cent", 548, 452, 725, 458, kGreen, 10, 900, 100000},
        {"and not after", 740, 452, 850, 458, kGreen, 10, 0, 0},
        {"the stepped slider filled to its thumb", 620, 348, 668, 352, kTeal, 10, 100, 100000},
        {"its body after the thumb", 710, 348, 760, 352, kPaperShade, 10, 100, 100000},
    };
    for (const auto& c : kChecks) {
        const int n = testkit::CountNear(frame, c.left, c.top, c.right, c.bottom, c.colour,
                                         c.tolerance);
        EXPECT_GE(n, c.least) << c.what;
        EXPECT_LE(n, c.most) << c.what;
    }
}
