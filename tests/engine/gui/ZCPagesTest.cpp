/*
 * Loads paged grids from XML text and drives them with the messages a window would send: pointer
 * pressed, moved and released, and update. The fixture is also the grid's delegate and records
 * created children, clicked items, slide starts and page changes for the tests to compare. A page
 * turn only starts a slide, which advances with update messages, so a test lets it settle before
 * it reads the current page. Ownership is covered as well: items made by the grid, items lent to
 * it, and items removed from it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/gui/ZCGUI_PageNumber.h"
#include "engine/gui/ZCPages.h"
#include "engine/gui/ZCPagesItem.h"
#include "engine/gui/ZC_GUI_BUTTON5.h"
#include "engine/gui/ZC_GUI_WLABEL.h"
#include "engine/gui/ZIPagesDelegate.h"
#include "engine/resources/ZC_STRING_TABLE.h"
#include "tests/support/GuiProbe.h"
#include "tests/support/WidgetScene.h"

using namespace ZAR;
using testkit::GuiProbe;

namespace {

// Seven items of 100 by 50, 3 by 2 per page with gaps of 10 and 20, page 0 centred on the
// screen, dragged anywhere.
std::string Grid(const std::string& attributes =
                     "cols=\"3\" rows=\"2\" interval_x=\"10\" interval_y=\"20\" pos=\"512 384\" "
                     "turn_type=\"SLIDE_HORIZONTAL\" slide_rect=\"0 0 1024 768\"",
                 int items = 7) {
    // Each item carries its own number in property "n", so a test can match an item to its place
    // in the XML.
    std::string xml = "<pages " + attributes + ">";
    for (int i = 0; i < items; ++i)
        xml += "<item size=\"100 50\"><GUI/><property><p key=\"n\" value=\"" + std::to_string(i) +
               "\"/></property></item>";
    return xml + "</pages>";
}

// Gives every item a probe (id 1) that the test can make report.
std::unique_ptr<ZCPagesItem> ProbedItem(const pugi::xml_node& node, int32_t index,
                                        const ZC_STRING_TABLE* strings) {
    // The probe stays silent until a test sets its upCode, so until then an item is hit by the
    // pointer's position alone.
    auto item = std::make_unique<ZCPagesItem>(node, index, strings);
    item->Root()->AttachChild(std::make_unique<GuiProbe>(1));
    return item;
}

class PagesTest : public ::testing::Test, public ZIPagesDelegate {
protected:
    // The delegate has to be set before the grid reads the XML, because CreateItem is called for
    // the children during that pass. A test that sets it only after loading gets items from the
    // grid itself or from its item maker, and uses the delegate just for the reports.
    void Load(ZCPages& into, const std::string& xml, bool withDelegate = false) {
        document.load_string(xml.c_str());
        if (withDelegate) into.SetDelegate(this);
        into.Load(document.document_element(), nullptr);
    }
    // The call is recorded before the choice is made, so skipped children show up in the list as
    // well.
    ZCPagesItem* CreateItem(const pugi::xml_node& node, int32_t index) override {
        created.push_back(std::string(node.name()) + " " + std::to_string(index));
        if (std::string(node.name()) == "skip") return nullptr;
        return new ZCPagesItem(node, index, nullptr);
    }
    void OnItemClicked(ZCPagesItem* item) override { clicked.push_back(item->Index()); }
    void OnSlideStarted() override { ++slides; }
    void OnPageChanged(int32_t page) override { pages.push_back(page); }

    GuiProbe* ProbeOf(ZCPages& grid, size_t item) {
        return static_cast<GuiProbe*>(grid.Items()[item]->Root()->FindById(1));
    }
    // The release message carries the button in its pointer argument and no position, so the
    // pointer is moved first. The default (402, 349) is the centre of item 0 in the standard grid:
    // 512 - 110 and 384 - 35.
    int32_t Release(ZCPages& grid, int button, int x = 402, int y = 349) {
        widgets.input.MovePointer(x, y);
        return grid.HandleMessage(kMsgPointerReleased, 0, 0, 0,
                                  reinterpret_cast<void*>(intptr_t(button)));
    }
    // Steps of 0.05 s, at most 100 of them, give a slide 5 s to finish. The limit keeps a slide
    // that never ends from hanging the test.
    void Settle(ZCPages& grid) {
        widgets.delta.Set(0.05f);
        for (int i = 0; i < 100 && grid.Slide().IsTweening(); ++i)
            grid.HandleMessage(kMsgUpdate, 0, 0, 0, nullptr);
    }

    testkit::WidgetScene widgets;
    pugi::xml_document document;
    std::vector<std::string> created;
    std::vector<int32_t> clicked, pages;
    int slides = 0;
};

}  // namespace

TEST_F(PagesTest, SevenItemsThreeByTwoMakeTwoPages) {
    ZCPages grid;
    Load(grid, Grid());
    grid.Activate();
    ASSERT_EQ(grid.Items().size(), 7u);
    EXPECT_EQ(grid.PageCount(), 2);
    EXPECT_EQ(grid.PerPage(), 6);
    // Three columns of 100 and two gaps of 10 make 320. Two rows of 50 and one gap of 20 make 120.
    EXPECT_EQ(grid.GridWidth(), 320);
    EXPECT_EQ(grid.GridHeight(), 120);
    struct Place {
        size_t item;
        float x, y;
    };
    // Places are item centres relative to the grid's centre. The first is -320 / 2 + 50 = -110
    // across and -120 / 2 + 25 = -35 down, with steps of 110 and 70. Item 6 opens page 1, so it
    // has item 0's place moved one screen width of 1024 to the right.
    for (const Place& p : {Place{0, -110, -35}, Place{2, 110, -35}, Place{3, -110, 35},
                           Place{5, 110, 35}, Place{6, -110 + 1024, -35}}) {
        EXPECT_FLOAT_EQ(grid.Items()[p.item]->transform.posX, p.x) << p.item;
        EXPECT_FLOAT_EQ(grid.Items()[p.item]->transform.posY, p.y) << p.item;
        EXPECT_EQ(grid.Items()[p.item]->transform.parent, &grid.transform);
    }
    EXPECT_EQ(grid.Items()[6]->Index(), 6);
    EXPECT_EQ(grid.Items()[6]->properties.GetInt("n"), 6);
    EXPECT_FLOAT_EQ(grid.transform.posX, 512.0f);
    EXPECT_EQ(grid.Scene().root->Children().size(), 7u);
    EXPECT_EQ(grid.Items()[0]->Root()->Parent(), nullptr) << "borrowed, not attached";
}

TEST_F(PagesTest, ReleasesClickOnTheCurrentPageOnly) {
    ZCPages grid;
    grid.SetItemMaker(&ProbedItem);
    Load(grid, Grid());
    grid.SetDelegate(this);
    grid.Activate();
    EXPECT_EQ(Release(grid, 1), 1);
    EXPECT_EQ(Release(grid, 2), 1) << "the right button clicks too";
    EXPECT_EQ(Release(grid, 4), 0);
    // Item 0 is centred at 402 and ends at 452, and its neighbour begins at 462 after the gap of
    // 10, so 460 belongs to neither.
    EXPECT_EQ(Release(grid, 1, 460, 349), 0) << "between two items";
    EXPECT_EQ(clicked, (std::vector<int32_t>{0, 0}));

    // A widget that reports on release makes its item hit wherever the pointer is.
    ProbeOf(grid, 0)->upCode = GUI_EVENT_CLICK;
    // Items 0 and 6 now both report a release, but they lie on different pages. Which of them ends
    // up in the clicked list shows which page was asked.
    ProbeOf(grid, 6)->upCode = GUI_EVENT_CLICK;
    // The grid covers 352 to 672 by 324 to 444 on the screen, so (900, 700) is far outside it and
    // only the probe can cause this hit.
    EXPECT_EQ(Release(grid, 1, 900, 700), 1);
    grid.NextPage();
    Settle(grid);
    EXPECT_EQ(pages, (std::vector<int32_t>{1}));
    EXPECT_EQ(grid.CurrentPage(), 1);
    EXPECT_EQ(Release(grid, 1, 900, 700), 1);
    EXPECT_EQ(clicked, (std::vector<int32_t>{0, 0, 0, 6})) << "page 0's items were not asked";
}

TEST_F(PagesTest, ADragOfFourPixelsClicksNothing) {
    ZCPages grid;
    Load(grid, Grid(), true);
    grid.Activate();
    widgets.input.MovePointer(402, 349);
    grid.SetDragEnabled(false);
    grid.HandleMessage(kMsgPointerPressed, 0, 0, 0, reinterpret_cast<void*>(intptr_t(1)));
    EXPECT_EQ(slides, 0) << "dragging switched off";
    grid.SetDragEnabled(true);
    grid.HandleMessage(kMsgPointerPressed, 0, 0, 0, reinterpret_cast<void*>(intptr_t(1)));
    // The slide start is reported at the press, before the pointer has moved at all. It does not
    // mean that a drag will follow.
    EXPECT_EQ(slides, 1);
    widgets.input.MovePointer(406, 349);
    grid.HandleMessage(kMsgPointerMoved, 0, 0, 0, nullptr);
    // Item 0 reaches from 352 to 452, so the release at 406 is still over it. Only the four pixels
    // travelled since the press keep it from being a click.
    EXPECT_EQ(Release(grid, 1, 406, 349), 0);
    EXPECT_TRUE(clicked.empty());
}

TEST_F(PagesTest, WithoutRowsThereAreNoPagesAndNoDrag) {
    ZCPages grid;
    Load(grid, Grid("cols=\"3\" slide_rect=\"0 0 1024 768\""), true);
    EXPECT_EQ(grid.PageCount(), 0);
    widgets.input.MovePointer(500, 400);
    // The press lies inside the slide rectangle, so it is the missing pages, not the position,
    // that prevent the drag.
    grid.HandleMessage(kMsgPointerPressed, 0, 0, 0, reinterpret_cast<void*>(intptr_t(1)));
    EXPECT_EQ(slides, 0);
    EXPECT_EQ(Release(grid, 1, 500, 400), 0);
    EXPECT_TRUE(clicked.empty()) << "no item is on a page";

    ZCPages undragged;  // no "slide_rect": only the grid's own calls turn pages
    Load(undragged, Grid("cols=\"1\" rows=\"1\""), true);
    widgets.input.MovePointer(512, 384);
    undragged.HandleMessage(kMsgPointerPressed, 0, 0, 0, reinterpret_cast<void*>(intptr_t(1)));
    EXPECT_EQ(slides, 0);
    undragged.NextPage();
    Settle(undragged);
    EXPECT_EQ(pages, (std::vector<int32_t>{1}));
}

TEST_F(PagesTest, ADelegateThatSkipsAChildKeepsTheIndex) {
    ZCPages grid;
    Load(grid, "<pages cols=\"2\" rows=\"1\"><a size=\"1 1\"/><skip/><b size=\"1 1\"/></pages>",
         true);
    // The index counts the items made so far, not the XML children: the skipped child was offered
    // 1 and the next child gets 1 again. Indices thus match the positions in Items() without
    // holes.
    EXPECT_EQ(created, (std::vector<std::string>{"a 0", "skip 1", "b 1"}));
    ASSERT_EQ(grid.Items().size(), 2u);
    EXPECT_EQ(grid.Items()[1]->Index(), 1);
}

TEST_F(PagesTest, OutsideItemsStayTheirOwnersAndRemovedOnesAreKept) {
    pugi::xml_document d;
    d.load_string("<item size=\"10 10\"><GUI/></item>");
    // Declared outside the inner block so that it outlives the grid, which only borrows it.
    ZCPagesItem outside(d.document_element(), 0, nullptr);
    {
        ZCPages grid;
        Load(grid, Grid("cols=\"1\" rows=\"1\"", 1));
        grid.AppendItem(&outside);
        EXPECT_EQ(outside.transform.parent, &grid.transform) << "message 32";
        EXPECT_EQ(grid.PageCount(), 2);
        ZCPagesItem* own = grid.Items()[0];
        EXPECT_TRUE(grid.RemoveItem(own));
        EXPECT_FALSE(grid.RemoveItem(own));
        EXPECT_EQ(grid.Items().size(), 1u);
        // One item is left in a grid of one item per page, yet the count is still 2. Code that
        // removes items must not expect PageCount() to follow.
        EXPECT_EQ(grid.PageCount(), 2) << "not counted again";
        EXPECT_EQ(grid.Scene().root->Children().size(), 1u);
        EXPECT_EQ(grid.Scene().root->Children()[0], outside.Root());
    }
    // The grid is gone; the outside item and its tree are whole.
    EXPECT_EQ(outside.Root()->transform.parent, &outside.transform);
    // The id 99 is not in the tree, so the lookup walks the item's tree and finds nothing. This
    // shows the tree can still be used after the grid's end.
    outside.SetChildVisible(99, false);
}

TEST_F(PagesTest, CurrentPageOnlyPutsOnePageInTheScene) {
    ZCPages grid;
    Load(grid, Grid());
    grid.SetCurrentPageOnly(true);
    grid.RebuildScene();
    EXPECT_EQ(grid.Scene().root->Children().size(), 6u);
    grid.NextPage();
    Settle(grid);
    // The scene is rebuilt by hand after the turn, as it was after the switch. Page 1 holds the
    // one item left over: 7 - 6.
    grid.RebuildScene();
    ASSERT_EQ(grid.Scene().root->Children().size(), 1u);
    EXPECT_EQ(grid.Scene().root->Children()[0], grid.Items()[6]->Root());
}

TEST_F(PagesTest, ThePageIndicatorStepsTheGridAndFollowsADrag) {
    widgets.scene.resources.WritePng("prev.png", 280, 56);
    widgets.scene.resources.WritePng("next.png", 280, 56);
    widgets.Mount();
    auto widget = widgets.Read(R"(<PAGE_NUMBER ID="7"><POSITION>500 600</POSITION><BUTTONS>
        <P TEXTURE="prev.png"><TRANSFORM>-100 0 0 0 0 0 0 0 0 1 1 1</TRANSFORM></P>
        <N TEXTURE="next.png"><TRANSFORM>100 0 0 0 0 0 0 0 0 1 1 1</TRANSFORM></N>
        </BUTTONS></PAGE_NUMBER>)");
    auto* indicator = dynamic_cast<ZCGUI_PageNumber*>(widget.get());
    ASSERT_NE(indicator, nullptr);
    indicator->LoadResources();

    ZCPages one;
    // Three by three gives nine places, so seven items fit on one page and the indicator has
    // nothing to turn.
    Load(one, Grid("cols=\"3\" rows=\"3\""));
    one.AttachPageNumber(indicator);
    EXPECT_FALSE(indicator->visible) << "one page";
    // The indicator is taken off the first grid before the second one gets it, so its clicks serve
    // one grid at a time.
    one.AttachPageNumber(nullptr);

    ZCPages grid;
    Load(grid, Grid(), true);
    grid.AttachPageNumber(indicator);
    EXPECT_TRUE(indicator->visible);
    EXPECT_EQ(indicator->PageCount(), 2u);
    widgets.MoveTo(*indicator, 600, 600);
    widgets.Press(*indicator);
    widgets.Release(*indicator);
    Settle(grid);
    EXPECT_EQ(grid.CurrentPage(), 1);

    // A drag back to page 0 shows on the indicator without stepping it.
    widgets.input.MovePointer(500, 400);
    // Dragging 200 to the right, from 500 to 700, turns back from page 1 to page 0.
    grid.HandleMessage(kMsgPointerPressed, 0, 0, 0, reinterpret_cast<void*>(intptr_t(1)));
    widgets.input.MovePointer(700, 400);
    grid.HandleMessage(kMsgPointerMoved, 0, 0, 0, nullptr);
    Release(grid, 1, 700, 400);
    Settle(grid);
    // Exactly one change per turn: had the indicator's update stepped the grid in return, a
    // further entry would appear here.
    EXPECT_EQ(pages, (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(indicator->GetCurrentPage(), 0);

    grid.SetPageChangesAllowed(false);
    widgets.MoveTo(*indicator, 600, 600);
    widgets.Press(*indicator);
    widgets.Release(*indicator);
    Settle(grid);
    // The click still goes to the indicator's next button, but the grid refuses the turn and stays
    // on page 0.
    EXPECT_EQ(grid.CurrentPage(), 0);
}

TEST_F(PagesTest, ItemLabelsAreLocalisedAndTheDescriptionComesFromAResource) {
    widgets.scene.resources.Write(
        "pages.xml",
        "<pages cols=\"1\" rows=\"1\"><item size=\"5 5\"><GUI>"
        "<WLABEL ID=\"3\" FONT=\"f.xml\" FONT_TEXTURE=\"f.png\" TEXT=\"k\"/></GUI></item></pages>");
    widgets.Mount();
    ZC_STRING_TABLE strings;
    pugi::xml_document rows;
    // A table row holds two cells, the key first and its text second.
    auto row = rows.append_child("Row");
    row.append_child("Cell").append_child("Data").text() = "k";
    row.append_child("Cell").append_child("Data").text() = "text";
    strings.LoadFromXml(row);

    ZCPages fromResource;
    fromResource.LoadFromResource("pages.xml");
    ASSERT_EQ(fromResource.Items().size(), 1u);
    auto* label = dynamic_cast<ZC_GUI_WLABEL*>(fromResource.Items()[0]->Root()->FindById(3));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), L"k") << "a resource is read without strings";
    // No reference is left once loading is done, so the grid does not keep the XML resource in
    // use.
    EXPECT_EQ(widgets.scene.resources.References("pages.xml"), 0);
    {
        // Turns a fatal load error into an exception, so that the failure can be checked here.
        testkit::FatalLoadErrorsThrow fatal;
        ZCPages missing;
        EXPECT_THROW(missing.LoadFromResource("gone.xml"), testkit::FatalLoad);
    }

    ZCPages localised;
    pugi::xml_document d;
    d.load_string(
        "<pages cols=\"1\" rows=\"1\"><item size=\"5 5\"><GUI>"
        "<WLABEL ID=\"3\" FONT=\"f.xml\" FONT_TEXTURE=\"f.png\" TEXT=\"k\"/></GUI></item></pages>");
    localised.Load(d.document_element(), &strings);
    label = dynamic_cast<ZC_GUI_WLABEL*>(localised.Items()[0]->Root()->FindById(3));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), L"text");
    localised.Items()[0]->SetChildVisible(3, false);
    EXPECT_FALSE(label->visible);
}
