#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/SceneResources.h"
#include "engine/gui/ZC_GUI_LISTBOX.h"
#include "tests/support/TinyFont.h"
#include "tests/support/WidgetScene.h"

using namespace ZAR;
using testkit::CodeOf;

namespace {

// A 200 by 90 panel centred on (500, 300): three rows of 30 from y 255, in the tiny font.
class ListBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        testkit::WriteTinyFont(widgets.scene.resources);
        widgets.scene.resources.WritePng("panel.png", 200, 90);
        widgets.scene.resources.WritePng("selection.png", 180, 26);
        widgets.scene.resources.WritePng("row.png", 200, 20);
        widgets.scene.resources.WritePng("unused.png", 16, 16);
        widgets.Mount();
        list.SetPosition(500.0f, 300.0f, 0.0f);
    }

    void Load(std::initializer_list<const char*> rows) {
        for (const char* row : rows) list.AddItem(row);
        list.LoadResources();
        ASSERT_TRUE(list.IsCreated());
    }
    // A left press at (x, y) after moving there, and its release.
    ZS_GUI_EVENT* Click(int x, int y) {
        widgets.MoveTo(list, x, y);
        ZS_GUI_EVENT* pressed = widgets.Press(list);
        widgets.Release(list);
        return pressed;
    }
    // The glyph quads of each drawn row, by the rows' text heights.
    std::vector<testkit::DrawnBox> DrawnRows() {
        std::vector<testkit::DrawnBox> rows;
        for (const auto& draw : widgets.scene.device.Record([&] { list.Draw(); }))
            for (size_t v = 0; v + 4 <= draw.vertices.size(); v += 4) {
                const ZS_VERTEX* q = &draw.vertices[v];
                if (q[2].y - q[0].y != 8.0f) continue;  // not a glyph of the tiny font
                if (rows.empty() || rows.back().top != q[0].y) rows.push_back({q[0].x, q[0].y});
                rows.back().right = q[1].x;
                rows.back().quads++;
            }
        return rows;
    }

    testkit::WidgetScene widgets;
    ZC_GUI_LISTBOX list{4, "selection.png", "panel.png", "unused.png", "tiny_font.png",
                        "tiny_font.xml"};
};

}  // namespace

TEST_F(ListBoxTest, AnEmptyListSelectsNothing) {
    Load({});
    EXPECT_EQ(list.selected, 0);
    EXPECT_EQ(CodeOf(Click(500, 300)), GUI_EVENT_PRESS);
    EXPECT_EQ(list.selected, -1);
    EXPECT_FALSE(list.GetSelectedText());
    EXPECT_EQ(list.GetFirstText(), L"");
    widgets.Release(list, 40);
    EXPECT_EQ(list.selected, -1);
    widgets.Release(list, 38);
    EXPECT_EQ(list.selected, 0);
    EXPECT_FALSE(list.GetSelectedText());
    EXPECT_TRUE(DrawnRows().empty());
}

TEST_F(ListBoxTest, APressSelectsTheRowUnderThePointerOrTheLastRow) {
    Load({"one", "two"});
    EXPECT_EQ(list.RowHeight(), 30);
    EXPECT_EQ(CodeOf(Click(450, 260)), GUI_EVENT_PRESS);
    EXPECT_EQ(list.selected, 0);
    Click(450, 286);
    EXPECT_EQ(*list.GetSelectedText(), L"two");
    Click(450, 260);
    Click(450, 340);  // the third row's place, below the rows
    EXPECT_EQ(list.selected, 1);
    // Only a left press over the list selects.
    Click(450, 260);
    EXPECT_EQ(CodeOf(Click(450, 350)), -1);
    widgets.MoveTo(list, 450, 286);
    EXPECT_EQ(CodeOf(widgets.Press(list, 2)), -1);
    EXPECT_EQ(list.selected, 0);
}

TEST_F(ListBoxTest, ItDrawsItsFirstRowsOnlyButSelectsByPosition) {
    list.SetRowTexture("row.png", 3);  // rows of 20, three of them drawn
    Load({"alpha", "100%d %s", "gamma", "delta", "omega"});
    EXPECT_EQ(list.RowHeight(), 20);
    const std::vector<testkit::DrawnBox> rows = DrawnRows();
    ASSERT_EQ(rows.size(), 3u);
    // Each row's text starts a twentieth of the width in and sits in the middle of its row.
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_FLOAT_EQ(rows[i].left, 400.0f + 10.0f + 1.0f) << i;
        EXPECT_FLOAT_EQ(rows[i].top, 255.0f + 20.0f * i + 10.0f - 5.0f + 1.0f) << i;
    }
    EXPECT_EQ(rows[1].quads, 8);  // the percent signs drawn as they stand
    // Below the third row the press still counts rows of 20, up to the last row.
    Click(450, 326);
    EXPECT_EQ(list.selected, 3);
    Click(450, 340);
    EXPECT_EQ(list.selected, 4);
}

TEST_F(ListBoxTest, ArrowsMoveTheSelectionOnReleaseWhileHovered) {
    Load({"a", "b", "c"});
    widgets.MoveTo(list, 500, 300);
    EXPECT_EQ(widgets.Press(list, 40), nullptr);
    EXPECT_EQ(list.selected, 0);
    EXPECT_EQ(widgets.Release(list, 40), nullptr);
    EXPECT_EQ(list.selected, 1);
    widgets.Release(list, 40);
    widgets.Release(list, 40);
    EXPECT_EQ(list.selected, 2);  // stays on the last row
    widgets.Release(list, 38);
    EXPECT_EQ(list.selected, 1);
    widgets.Release(list, 38);
    widgets.Release(list, 38);
    EXPECT_EQ(list.selected, 0);
    // Away from the list the arrows do nothing.
    widgets.MoveTo(list, 700, 300);
    widgets.Release(list, 40);
    EXPECT_EQ(list.selected, 0);
}

TEST_F(ListBoxTest, RowsSelectionByTextAndClear) {
    list.maxRows = 3;
    Load({"ann", "bob", "ann", "cid"});
    EXPECT_EQ(list.RowCount(), 3u);  // the fourth is dropped
    EXPECT_EQ(list.RowLimit(), 3u);
    list.SelectText(L"ann");
    EXPECT_EQ(list.selected, 2);  // the later of the two
    list.SelectText(L"zoe");
    EXPECT_EQ(list.selected, 2);
    EXPECT_EQ(list.GetFirstText(), L"ann");
    list.Clear();
    EXPECT_EQ(list.RowCount(), 0u);
    EXPECT_EQ(list.selected, -1);
    EXPECT_FALSE(list.GetSelectedText());
    EXPECT_EQ(list.RowLimit(), 3u);
    list.AddItem("dan");
    EXPECT_EQ(list.GetFirstText(), L"dan");
}

TEST_F(ListBoxTest, TheRowHeightIsNeverZero) {
    list.SetVisibleCount(0);  // counts as one
    Load({"a", "b"});
    EXPECT_EQ(list.RowHeight(), 90);
    Click(450, 340);
    EXPECT_EQ(list.selected, 0);
    // More rows than pixels: no row lies under the pointer, and a press is ignored.
    list.SetVisibleCount(1000);
    EXPECT_EQ(list.RowHeight(), 0);
    EXPECT_EQ(CodeOf(Click(450, 340)), -1);
    EXPECT_EQ(list.selected, 0);
    EXPECT_EQ(DrawnRows().size(), 1u);  // both rows drawn in one place
}

TEST_F(ListBoxTest, TheSelectedRowHasItsPictureAndColour) {
    list.SetRowTexture("row.png", 0);
    EXPECT_EQ(list.VisibleCount(), ZC_GUI_LISTBOX::kAllRows);
    list.SetFontColor(0xFF112233);
    list.selectedColor = 0xFFAA0000;
    Load({"a", "b", "c", "d", "e"});
    EXPECT_EQ(list.RowHeight(), 20);  // the row picture's height
    list.selected = 1;
    const auto& draws = widgets.scene.device.Record([&] { list.Draw(); });
    int rowPictures = 0, selections = 0;
    std::vector<uint32_t> textColours;
    for (const auto& draw : draws)
        for (size_t v = 0; v + 4 <= draw.vertices.size(); v += 4) {
            const ZS_VERTEX* q = &draw.vertices[v];
            const float w = q[1].x - q[0].x, h = q[2].y - q[0].y;
            if (w == 200.0f && h == 20.0f) ++rowPictures;
            if (w == 180.0f) {
                ++selections;
                EXPECT_FLOAT_EQ(q[0].y, 255.0f + 20.0f + 10.0f - 13.0f);  // centred on row 1
            }
            if (h == 8.0f) textColours.push_back(q[0].color);
        }
    EXPECT_EQ(rowPictures, 5);
    EXPECT_EQ(selections, 1);
    EXPECT_EQ(textColours,
              (std::vector<uint32_t>{0xFF112233, 0xFFAA0000, 0xFF112233, 0xFF112233, 0xFF112233}));
    // Once built it takes a size: the rows follow.
    list.SetSize(240, 100);
    EXPECT_EQ(list.Panel().Width(), 240.0f);
    EXPECT_EQ(list.Area()->width, 240.0f);
    EXPECT_EQ(list.RowHeight(), 0);  // a hundred pixels over 99999 rows
}

TEST_F(ListBoxTest, GivesItsTexturesBackAndTakesThemAgain) {
    list.SetRowTexture("row.png", 2);
    Load({"a"});
    auto& res = widgets.scene.resources;
    for (const char* name : {"panel.png", "selection.png", "row.png", "tiny_font.png"})
        EXPECT_EQ(res.References(name), 1) << name;
    EXPECT_EQ(res.References("unused.png"), 0);  // named, never drawn
    list.SetAlphaRecursive(0.4f);
    EXPECT_EQ(list.Panel().Quad()->vertices[0].color >> 24, 102u);
    EXPECT_EQ(list.Font()->Quad()->vertices[0].color >> 24, 102u);
    list.UnloadResources();
    for (const char* name : {"panel.png", "selection.png", "row.png", "tiny_font.png"})
        EXPECT_EQ(res.References(name), 0) << name;
    EXPECT_TRUE(IsDefaultTexture(list.Font()->Quad()->texture));
    list.LoadResources();
    for (const char* name : {"panel.png", "selection.png", "row.png", "tiny_font.png"})
        EXPECT_EQ(res.References(name), 1) << name;
    EXPECT_EQ(DrawnRows().size(), 1u);
}

TEST_F(ListBoxTest, WithoutItsFontDescriptionItStillSelects) {
    ZC_GUI_LISTBOX plain(5, "selection.png", "panel.png", "unused.png", "tiny_font.png",
                         "missing.xml");
    plain.SetPosition(500.0f, 300.0f, 0.0f);
    plain.AddItem("a");
    plain.AddItem("b");
    testing::internal::CaptureStderr();
    plain.LoadResources();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("missing.xml"), std::string::npos);
    ASSERT_NE(plain.Font(), nullptr);
    EXPECT_EQ(plain.Font()->GlyphCount(), 0);
    widgets.MoveTo(plain, 450, 286);
    widgets.Press(plain);
    EXPECT_EQ(plain.selected, 1);
    // The panel and the selection are drawn, no text.
    EXPECT_EQ(testkit::BoundsOf(widgets.scene.device.Record([&] { plain.Draw(); })).quads, 2);
}
