/*
 * Reads the line box, list box, progress bar and two sliders from XML and checks which attributes
 * they need and what value a setting ends up with. The fixture writes the font and images and
 * mounts them before a test starts; Read then builds one widget and keeps its messages. Row
 * heights and area widths come from image sizes, so they are compared after LoadResources. The
 * last test runs reading, loading and unloading on worker threads and watches the backend for
 * calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>

#include "engine/gui/GuiReader.h"
#include "engine/gui/ZC_GUI_SCENE.h"
#include "engine/gui/ZC_GUI_LINEBOX.h"
#include "engine/gui/ZC_GUI_LISTBOX.h"
#include "engine/gui/ZC_GUI_PROGRESS_BAR.h"
#include "engine/gui/ZC_GUI_SIMPLE_SLIDER.h"
#include "engine/gui/ZC_GUI_SLIDER13.h"
#include "tests/support/TinyFont.h"
#include "tests/support/WidgetScene.h"

using namespace ZAR;

namespace {

class InputReadersTest : public ::testing::Test {
protected:
    // The image sizes take part in the expected numbers below: box.png is 200 wide, panel.png 90
    // high and row.png 20 high.
    void SetUp() override {
        testkit::WriteTinyFont(widgets.scene.resources);
        widgets.scene.resources.WritePng("box.png", 200, 40);
        widgets.scene.resources.WritePng("panel.png", 200, 90);
        widgets.scene.resources.WritePng("row.png", 200, 20);
        widgets.scene.resources.WritePng("slider13.png", 416, 32);
        widgets.scene.resources.WritePng("bar.png", 200, 20);
        widgets.Mount();
    }

    template <class Widget>
    std::unique_ptr<Widget> Read(const std::string& xml) {
        // The messages of the previous call are overwritten, so a test has to look at errors
        // before it reads the next widget.
        testing::internal::CaptureStderr();
        std::unique_ptr<ZC_GUI_OBJECT> widget = widgets.Read(xml);
        errors = testing::internal::GetCapturedStderr();
        auto* typed = dynamic_cast<Widget*>(widget.get());
        EXPECT_NE(typed, nullptr) << xml << errors;
        // Ownership changes hands only when the cast succeeded. For another kind, widget keeps the
        // object and deletes it, and the caller gets null.
        if (typed) widget.release();
        return std::unique_ptr<Widget>(typed);
    }

    testkit::WidgetScene widgets;
    std::string errors;
};

// A head is the element name, a space and the required attributes; Element puts further attributes
// behind it.
const char* kLineBox = R"(LINEBOX ID="2" TEXTURE="box.png" FONT="tiny_font.xml" FONT_TEXTURE="tiny_font.png")";
const char* kListBox = R"(LISTBOX ID="4" LIST_TEXTURE="box.png" PANEL_TEXTURE="panel.png" SLIDER12_TEXTURE="s12.png" FONT="tiny_font.xml" FONT_TEXTURE="tiny_font.png")";

std::string Element(const char* head, const std::string& more, const std::string& inside = "") {
    // The closing tag needs the bare name, which is the text before the first space: LINEBOX for
    // kLineBox. A head must contain a space, since the position found is used as a length.
    const std::string name(head, std::string(head).find(' '));
    return "<" + std::string(head) + " " + more + ">" + inside + "</" + name + ">";
}

}  // namespace

TEST_F(InputReadersTest, EachKindNeedsItsAttributes) {
    // Each entry leaves out exactly one required attribute, so the null result can be put down to
    // that one. PROGRESS_BAR, for example, lacks just its ID.
    const char* kMissing[] = {
        R"(<LINEBOX ID="2" TEXTURE="box.png" FONT="f.xml"/>)",
        R"(<LINEBOX TEXTURE="box.png" FONT="f.xml" FONT_TEXTURE="f.png"/>)",
        R"(<LISTBOX ID="4" LIST_TEXTURE="l" PANEL_TEXTURE="p" FONT="f" FONT_TEXTURE="t"/>)",
        R"(<LISTBOX ID="4" LIST_TEXTURE="l" SLIDER12_TEXTURE="s" FONT="f" FONT_TEXTURE="t"/>)",
        R"(<PROGRESS_BAR><FILE>bar.png</FILE></PROGRESS_BAR>)",
        R"(<SLIDER13 ID="11" TEXTURE="s.png" START="0 0"/>)",
        R"(<SLIDER13 ID="11" START="0 0" END="200 0"/>)",
        R"(<SIMPLESLIDER ID="9" PROGRESS="track.png"/>)",
        R"(<SIMPLESLIDER PROGRESS="track.png" RUNNER="knob.png"/>)",
    };
    for (const char* xml : kMissing) {
        testing::internal::CaptureStderr();
        // Uses the scene's reader directly, as the fixture's Read would record a failure for a
        // null widget.
        EXPECT_EQ(widgets.Read(xml), nullptr) << xml;
        const std::string lines = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << xml << lines;
    }
    auto simple = Read<ZC_GUI_SIMPLE_SLIDER>(
        R"(<simpleslider ID="9" PROGRESS="track.png" RUNNER="knob.png"><POSITION>5 6</POSITION></simpleslider>)");
    ASSERT_NE(simple, nullptr);
    EXPECT_EQ(simple->Id(), 9);
    // The type field does not set this slider apart from a plain object; the cast in Read is what
    // shows its class.
    EXPECT_EQ(simple->type, GUI_TYPE_OBJECT);
    EXPECT_EQ(simple->transform.posY, 6.0f);
}

TEST_F(InputReadersTest, LineBoxLimitsOfZeroMeanNone) {
    // MAXLEN counts characters and MAXLENPIX pixels. A 0 maps to the same constants as an absent
    // attribute, not to a box that takes no text.
    const struct {
        std::string attributes;
        uint32_t characters;
        int32_t pixels;
    } kCases[] = {
        {"", ZC_GUI_LINEBOX::kNoCharacterLimit, ZC_GUI_LINEBOX::kNoPixelLimit},
        {R"(MAXLEN="0" MAXLENPIX="0")", ZC_GUI_LINEBOX::kNoCharacterLimit,
         ZC_GUI_LINEBOX::kNoPixelLimit},
        {R"(MAXLEN="20" MAXLENPIX="150")", 20u, 150},
    };
    for (const auto& c : kCases) {
        auto box = Read<ZC_GUI_LINEBOX>(Element(kLineBox, c.attributes));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->maxCharacters, c.characters) << c.attributes;
        EXPECT_EQ(box->maxPixels, c.pixels) << c.attributes;
        EXPECT_EQ(box->type, GUI_TYPE_LINEBOX);
    }
}

TEST_F(InputReadersTest, LineBoxSettings) {
    // INPUT_AREA gives margins, with the left one first and the right one third: 200 - 10 - 30 =
    // 160 for the width of the area.
    auto box = Read<ZC_GUI_LINEBOX>(Element(
        kLineBox, R"(TEXT="Hello" ALIGNMENT="RIGHT" CARRY_BLINK_TIME="0.25" FONT_COLOR="255 1 2 3")",
        "<INPUT_AREA>10 6 30 6</INPUT_AREA><POSITION>300 200</POSITION>"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->blinkHalfPeriod, 0.25f);
    EXPECT_EQ(box->TextColor(), 0xFF010203u);
    box->LoadResources();
    // The text and the alignment came before the font: the box starts empty and left-aligned.
    EXPECT_EQ(box->GetText(), L"");
    EXPECT_EQ(box->Alignment(), ZC_GUI_LINEBOX::kAlignLeft);
    EXPECT_FLOAT_EQ(box->AreaWidth(), 160.0f);
    // Loading hands the colour on to the vertices of the font's quad, which is checked apart from
    // the stored setting.
    EXPECT_EQ(box->Font()->Quad()->vertices[0].color, 0xFF010203u);
    // Blinking needs the focus; the period alone does not switch it on.
    widgets.delta.Set(1.0f);
    box->Update();
    EXPECT_FALSE(box->CaretShown());

    // Two numbers are too few, so the element is reported and neither is used: the width stays 200
    // - 4 - 4 = 192.
    auto odd = Read<ZC_GUI_LINEBOX>(Element(kLineBox, "", "<INPUT_AREA>1 2</INPUT_AREA>"));
    EXPECT_NE(errors.find("INPUT_AREA"), std::string::npos) << errors;
    odd->LoadResources();
    EXPECT_FLOAT_EQ(odd->AreaWidth(), 192.0f);  // the margins of 4 stay
}

TEST_F(InputReadersTest, ListBoxSettingsInTheirOrder) {
    // Rows come from the children of ITEMS whatever their element names. FONT_COLOR starts with
    // alpha, so 255 10 20 30 is FF 0A 14 1E.
    auto list = Read<ZC_GUI_LISTBOX>(Element(
        kListBox,
        R"(VISIBLE_COUNT="5" LEFT_MARGIN="3" UPPER_MARGIN="-2" FONT_COLOR="255 10 20 30" MAX_ROW="2")",
        "<ITEMS><a>Ann</a><b>B\xC3\xA9la</b><c>Cid</c><d>Dan</d><e>Eve</e></ITEMS>"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->type, GUI_TYPE_LISTBOX);
    EXPECT_EQ(list->RowCount(), 5u);  // the limit comes after the items
    EXPECT_EQ(list->Rows()[1], L"B\u00e9la");
    EXPECT_EQ(list->RowLimit(), 2u);
    EXPECT_EQ(list->VisibleCount(), 5u);
    EXPECT_EQ(list->leftMargin, 3);
    EXPECT_EQ(list->upperMargin, -2);
    EXPECT_EQ(list->TextColor(), 0xFF0A141Eu);
    EXPECT_EQ(list->selectedColor, 0xFF0A141Eu);  // until told otherwise
    // SetUp writes no s12.png: the name is stored, and the loads below do without the file.
    EXPECT_EQ(list->Slider12TextureName(), "s12.png");
    // The limit of 2 leaves the five rows in place but applies to additions, so Fay is turned
    // away.
    list->AddItem("Fay");
    EXPECT_EQ(list->RowCount(), 5u);

    // Without DRAW_COUNT the rows share the panel height, even if there is a row image: 90 / 3 =
    // 30 by default and 90 / 2 = 45 for two rows. DRAW_COUNT overrules VISIBLE_COUNT and takes the
    // height from row.png, 20; a count of 0 means kAllRows. The selected colour is opaque black
    // unless FONT_COLOR or its own attribute sets it.
    const struct {
        std::string attributes;
        uint32_t visible;
        int32_t rowHeight;  // once loaded
        uint32_t selectedColor;
    } kCases[] = {
        {"", 3, 30, 0xFF000000},
        {R"(ROW_TEXTURE="row.png" VISIBLE_COUNT="2")", 2, 45, 0xFF000000},
        {R"(ROW_TEXTURE="row.png" DRAW_COUNT="4" VISIBLE_COUNT="2")", 4, 20, 0xFF000000},
        {R"(ROW_TEXTURE="row.png" DRAW_COUNT="0")", ZC_GUI_LISTBOX::kAllRows, 20, 0xFF000000},
        {R"(FONT_COLOR="255 1 1 1" FONT_SELECTED_COLOR="255 200 0 0")", 3, 30, 0xFFC80000},
    };
    for (const auto& c : kCases) {
        auto read = Read<ZC_GUI_LISTBOX>(Element(kListBox, c.attributes));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->VisibleCount(), c.visible) << c.attributes;
        EXPECT_EQ(read->selectedColor, c.selectedColor) << c.attributes;
        read->LoadResources();
        EXPECT_EQ(read->RowHeight(), c.rowHeight) << c.attributes;
    }
}

TEST_F(InputReadersTest, Slider13RangeAndScript) {
    // MIN, MAX and STEP are left out, so the range is 0 to 100 in steps of 5.
    auto slider = Read<ZC_GUI_SLIDER13>(
        R"(<SLIDER13 ID="11" TEXTURE="s.png" START="0 0" END="200 0" VALUE="30"/>)");
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->type, GUI_TYPE_SLIDER13);
    EXPECT_EQ(slider->Minimum(), 0.0f);
    EXPECT_EQ(slider->Maximum(), 100.0f);
    EXPECT_EQ(slider->Step(), 5.0f);
    EXPECT_EQ(slider->Value(), 30.0f);
    EXPECT_EQ(slider->valueChangedCallback, nullptr);

    // Assigning frees the first slider. This one has no VALUE and starts at 0, not at its minimum
    // of -10. Its position is midway between START and END: (20 + 220) / 2 = 120.
    slider = Read<ZC_GUI_SLIDER13>(
        R"(<SLIDER13 ID="12" TEXTURE="s.png" START="10 20" END="10 220" MIN="-10" MAX="10" STEP="2" RADIUS="8" BTN_DISTANCE="2">
             <SCRIPTS><S EVENT="GRAB">grab</S><S EVENT="VALUE_CHANGED">first</S>
                      <S EVENT="VALUE_CHANGED"/><S EVENT="value_changed">lower</S></SCRIPTS>
           </SLIDER13>)");
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->Minimum(), -10.0f);
    EXPECT_EQ(slider->Value(), 0.0f);
    EXPECT_FLOAT_EQ(slider->transform.posY, 120.0f);
    // BTN_DISTANCE counts in cells, not in pixels.
    EXPECT_FLOAT_EQ(slider->ButtonDistance(), 2.0f * slider->CellSize());
    // The last exact "VALUE_CHANGED" wins, an empty one too.
    ASSERT_NE(slider->valueChangedCallback, nullptr);
    EXPECT_EQ(slider->valueChangedCallback->name, "");
    // The user value is the slider's own address, which stays the same when the unique_ptr around
    // it is moved.
    EXPECT_EQ(slider->valueChangedCallback->userValue, reinterpret_cast<intptr_t>(slider.get()));
    // Reading stores the name alone and leaves the function null.
    EXPECT_EQ(slider->valueChangedCallback->function, nullptr);
}

// Windows are prepared on the loader thread: reading, loading and unloading these kinds make no
// GL call; their textures reach the backend on the main thread's next frame.
TEST_F(InputReadersTest, TheyBuildLoadAndUnloadOffTheMainThread) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string((std::string("<GUI>") + Element(kLineBox, "") +
                                 Element(kListBox, R"(ROW_TEXTURE="row.png" DRAW_COUNT="3")") +
                                 R"(<PROGRESS_BAR ID="7"><FILE>bar.png</FILE></PROGRESS_BAR>
        <SLIDER13 ID="11" TEXTURE="slider13.png" START="0 0" END="300 0"/>
        <SIMPLESLIDER ID="9" PROGRESS="bar.png" RUNNER="box.png"/></GUI>)")
                                    .c_str()));
    auto& backend = widgets.scene.device.Backend();
    // The counts are compared as differences, so whatever the backend already holds does not
    // matter.
    const size_t before = backend.textures.size();
    const size_t callsBefore = backend.calls.size();
    ZC_GUI_SCENE scene;
    // The lambda borrows scene and doc by reference; the join keeps the main thread from touching
    // them while the loader works.
    std::thread loader([&] {
        LoadGuiScene(scene, doc.document_element());
        scene.LoadResources();
    });
    loader.join();
    EXPECT_EQ(scene.root->Children().size(), 5u);
    EXPECT_EQ(backend.textures.size(), before);
    EXPECT_EQ(backend.calls.size(), callsBefore);
    // Six textures suffice because files are shared: box.png serves the line box, the list box and
    // the slider's runner, bar.png the progress bar and the slider's track, and both boxes use one
    // font page.
    widgets.scene.device.Record([&] { scene.Draw(); });
    // box, the font page, panel, row, slider13, bar (s12.png is never taken).
    EXPECT_EQ(backend.textures.size(), before + 6);
    std::thread unloader([&] { scene.UnloadResources(); });
    unloader.join();
    // Zero for a shared file means that each of its users has let go: for box.png the line box,
    // the list box and the simple slider.
    for (const char* name : {"box.png", "tiny_font.png", "panel.png", "row.png", "slider13.png",
                             "bar.png"})
        EXPECT_EQ(widgets.scene.resources.References(name), 0) << name;
}
