/*
 * Builds plain and nine-part panels from short XML strings over generated images and checks their
 * size, drawn bounds, pointer events, dragging and texture references. A test reads a widget,
 * loads its resources, and only then relies on its final geometry, because loading can change the
 * size. Pointer steps build on one another: the position, hover and grab left by one call decide
 * what the next one reports, so they cannot be reordered freely.
 */
#include <gtest/gtest.h>

#include "engine/graphics/SceneResources.h"
#include "engine/gui/ZC_GUI_PANEL.h"
#include "engine/gui/ZC_GUI_PANEL9.h"
#include "engine/render/ZS_RENDER_STATE.h"
#include "tests/support/WidgetScene.h"

using namespace ZAR;
using testkit::CallbackRecorder;
using testkit::CodeOf;

namespace {

class PanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The image sizes feed the expected numbers below: 64 is the natural size of the plain
        // panel, and two 16 pixel parts side by side give the nine-part panel its minimum of 32.
        widgets.scene.resources.WritePng("panel.png", 64, 64);
        for (const char* part : {"11", "12", "13", "21", "22", "23", "31", "32", "33"})
            widgets.scene.resources.WritePng(std::string("p9_") + part + ".png", 16, 16);
        // Corners taller than the side edges.
        widgets.scene.resources.WritePng("tall_corner.png", 16, 24);
        widgets.Mount();
    }

    // Adds a default texture for each of the nine parts that the extra attributes do not name,
    // found by a plain text search, so no attribute is written twice. With TX_2_2="missing.png" in
    // the extra text, the loop supplies the other eight. Child elements such as SIZE go in the
    // second argument.
    std::unique_ptr<ZC_GUI_OBJECT> Panel9(const std::string& extra = "",
                                          const std::string& inside = "") {
        std::string xml = "<PANEL9 ID=\"9\" " + extra;
        for (const char* part : {"11", "12", "13", "21", "22", "23", "31", "32", "33"})
            if (extra.find(std::string("TX_") + part[0] + "_" + part[1]) == std::string::npos)
                xml += std::string(" TX_") + part[0] + "_" + part[1] + "=\"p9_" + part + ".png\"";
        return widgets.Read(xml + ">" + inside + "</PANEL9>");
    }

    testkit::WidgetScene widgets;
};

}  // namespace

TEST_F(PanelTest, APlainPanelTakesItsTextureSizeThenStretches) {
    auto widget = widgets.Read(
        R"(<PANEL ID="1" TEXTURE="panel.png"><SIZE>300 200</SIZE><POSITION>400 300</POSITION></PANEL>)");
    auto* panel = dynamic_cast<ZC_GUI_PANEL*>(widget.get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Width(), 300.0f);  // until the first load
    // Loading replaces the described 300 x 200 with the size of the texture, so a caller who wants
    // another size has to set it afterwards.
    panel->LoadResources();
    EXPECT_EQ(panel->Width(), 64.0f);
    EXPECT_EQ(panel->Height(), 64.0f);
    testkit::DrawnBox box = widgets.Draw(*panel);
    // The position is the centre: 400 - 64 / 2 = 368 on the left and 300 + 64 / 2 = 332 at the
    // bottom.
    EXPECT_FLOAT_EQ(box.left, 368.0f);
    EXPECT_FLOAT_EQ(box.bottom, 332.0f);
    panel->SetSize(300, 200);
    box = widgets.Draw(*panel);
    // After the resize the same centre gives 400 - 150 = 250, 300 - 100 = 200 and 400 + 150 = 550.
    EXPECT_FLOAT_EQ(box.left, 250.0f);
    EXPECT_FLOAT_EQ(box.top, 200.0f);
    EXPECT_FLOAT_EQ(box.right, 550.0f);
    EXPECT_FLOAT_EQ(panel->Quad()->vertices[2].u, 1.0f);  // the whole texture, stretched
    EXPECT_EQ(panel->Area().width, 300.0f);
    // This point lies just inside the lower right corner at (550, 400) and would miss the 64 pixel
    // panel, so it shows that the hit area grew with the picture.
    EXPECT_TRUE(HitTestArea(&panel->Area(), 545.0f, 395.0f));
}

TEST_F(PanelTest, AMovablePanelFollowsThePointerWhileGrabbed) {
    auto widget = widgets.Read(R"(<PANEL ID="1" TEXTURE="panel.png"><POSITION>100 100</POSITION>
        <SCRIPTS><S EVENT="GRAB">first</S><S EVENT="grab">case</S><S EVENT="GRAB">drag_me</S></SCRIPTS></PANEL>)");
    auto* panel = static_cast<ZC_GUI_PANEL*>(widget.get());
    ASSERT_TRUE(panel->movable);
    ASSERT_NE(panel->grabCallback, nullptr);
    // Of the two scripts for GRAB the later one wins, so "first" is replaced.
    EXPECT_EQ(panel->grabCallback->name, "drag_me");
    // The callback carries the panel's own address as an integer, which ties it to this object for
    // as long as it may be called.
    EXPECT_EQ(panel->grabCallback->userValue, reinterpret_cast<intptr_t>(panel));
    CallbackRecorder recorder;
    CallbackRecorder::Install(*panel);
    // Only the function is swapped here; this line leaves the name and the user value alone.
    panel->grabCallback->function = CallbackRecorder::Record(CallbackRecorder::kGrab)->function;
    panel->LoadResources();

    EXPECT_EQ(CodeOf(widgets.MoveTo(*panel, 110, 120)), GUI_EVENT_ENTER);
    EXPECT_EQ(CodeOf(widgets.Press(*panel, 2)), -1);  // only the left button grabs
    EXPECT_FALSE(panel->IsDragging());
    EXPECT_EQ(CodeOf(widgets.Press(*panel)), GUI_EVENT_PRESS);
    EXPECT_TRUE(panel->focus);
    // A long step leaves the panel before it follows: the drag still reports.
    EXPECT_EQ(CodeOf(widgets.MoveTo(*panel, 210, 220)), GUI_EVENT_DRAG);
    // The press at (110, 120) on a panel at (100, 100) fixes a grab offset of (10, 20), and the
    // drag keeps it: 210 - 10 = 200 and 220 - 20 = 200.
    EXPECT_EQ(panel->transform.posX, 200.0f);
    EXPECT_EQ(panel->transform.posY, 200.0f);
    EXPECT_EQ(CodeOf(widgets.MoveTo(*panel, 215, 221)), GUI_EVENT_DRAG);
    EXPECT_EQ(CodeOf(widgets.Release(*panel)), GUI_EVENT_CLICK);
    EXPECT_EQ(CodeOf(widgets.MoveTo(*panel, 216, 221)), -1);
    // The last drag put it at 215 - 10 = 205, and the move after the release no longer shifts it.
    EXPECT_EQ(panel->transform.posX, 205.0f);
    // The long step records a leave before its grab because (210, 220) is outside the panel's old
    // place, which ends at 132. Once the panel is under the pointer again an enter follows. The
    // press of button 2 leaves no entry.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"enter", "press", "leave", "grab", "enter",
                                                        "grab", "release"}));
    // A left press elsewhere clears the focus and reports nothing.
    EXPECT_EQ(CodeOf(widgets.MoveTo(*panel, 600, 600)), GUI_EVENT_LEAVE);
    EXPECT_EQ(CodeOf(widgets.Press(*panel)), -1);
    EXPECT_FALSE(panel->focus);
}

TEST_F(PanelTest, AReleaseOffThePanelStillLetsItGo) {
    auto widget =
        widgets.Read(R"(<PANEL ID="1" TEXTURE="panel.png"><POSITION>100 100</POSITION></PANEL>)");
    widget->LoadResources();
    // Grabbing at the exact centre makes the offset zero, so the panel's position equals the
    // pointer's in the checks below.
    widgets.MoveTo(*widget, 100, 100);
    ASSERT_EQ(CodeOf(widgets.Press(*widget)), GUI_EVENT_PRESS);
    widgets.MoveTo(*widget, 400, 100);  // outruns the panel: it leaves, then follows
    EXPECT_EQ(widget->transform.posX, 400.0f);
    // This step of 300 again exceeds the panel's half width of 32. The panel catches up to 700,
    // yet the release still counts as off it, and the drag must end all the same.
    widgets.MoveTo(*widget, 700, 100);
    EXPECT_EQ(CodeOf(widgets.Release(*widget)), -1);  // not over it: no click
    EXPECT_EQ(CodeOf(widgets.MoveTo(*widget, 900, 100)), -1);
    EXPECT_EQ(widget->transform.posX, 700.0f);
}

TEST_F(PanelTest, MovableDefaultsDifferByKind) {
    const struct {
        std::string xml;
        bool movable;
    } kCases[] = {
        {R"(<PANEL ID="1" TEXTURE="panel.png"/>)", true},
        {R"(<PANEL ID="1" TEXTURE="panel.png" MOVABLE="false"/>)", false},
        {R"(<PANEL9 ID="1"/>)", false},
        {R"(<PANEL9 ID="1" MOVABLE="true"/>)", true},
    };
    for (const auto& c : kCases) {
        auto widget = widgets.Read(c.xml);
        // Both kinds share this base, so one cast reaches the movable flag whichever element was
        // read.
        auto* panel = dynamic_cast<GuiPanelBase*>(widget.get());
        ASSERT_NE(panel, nullptr) << c.xml;
        EXPECT_EQ(panel->movable, c.movable) << c.xml;
    }
}

TEST_F(PanelTest, APanelThatIsNotMovableStillReportsPressAndClick) {
    auto widget = Panel9("", "<SIZE>100 60</SIZE><POSITION>100 100</POSITION>");
    widget->LoadResources();
    // Its area is the whole frame round the position, the lower right quarter too.
    EXPECT_EQ(CodeOf(widgets.MoveTo(*widget, 145, 125)), GUI_EVENT_ENTER);
    EXPECT_EQ(CodeOf(widgets.MoveTo(*widget, 151, 125)), GUI_EVENT_LEAVE);
    EXPECT_EQ(CodeOf(widgets.MoveTo(*widget, 55, 75)), GUI_EVENT_ENTER);
    EXPECT_EQ(CodeOf(widgets.MoveTo(*widget, 110, 120)), -1);
    EXPECT_EQ(CodeOf(widgets.Press(*widget)), GUI_EVENT_PRESS);
    // Moving with the button held gives no drag code and leaves the position alone, but the
    // release still ends in a click.
    EXPECT_EQ(CodeOf(widgets.MoveTo(*widget, 120, 120)), -1);
    EXPECT_EQ(widget->transform.posX, 100.0f);
    EXPECT_EQ(CodeOf(widgets.Release(*widget)), GUI_EVENT_CLICK);
}

TEST_F(PanelTest, NineSlicePartsSurroundTheCentre) {
    auto widget = Panel9("", "<SIZE>100 60</SIZE><POSITION>200 100</POSITION>");
    auto* panel = static_cast<ZC_GUI_PANEL9*>(widget.get());
    EXPECT_EQ(panel->Width(), 100.0f);
    panel->LoadResources();
    const ZS_QUAD& centre = panel->PartQuad(ZC_GUI_PANEL9::k22);
    // The centre gets what the 16 pixel borders leave: 100 - 16 - 16 = 68 across and 60 - 16 - 16
    // = 28 down. Edges share the centre's length and keep their own thickness.
    EXPECT_FLOAT_EQ(centre.QuadWidth(), 68.0f);
    EXPECT_FLOAT_EQ(centre.QuadHeight(), 28.0f);
    EXPECT_FLOAT_EQ(panel->PartQuad(ZC_GUI_PANEL9::k12).QuadWidth(), 68.0f);
    EXPECT_FLOAT_EQ(panel->PartQuad(ZC_GUI_PANEL9::k12).QuadHeight(), 16.0f);
    EXPECT_FLOAT_EQ(panel->PartQuad(ZC_GUI_PANEL9::k21).QuadWidth(), 16.0f);
    EXPECT_FLOAT_EQ(panel->PartQuad(ZC_GUI_PANEL9::k21).QuadHeight(), 28.0f);
    // The edges tile their texture instead of stretching it, the corners clamp.
    EXPECT_FLOAT_EQ(panel->PartQuad(ZC_GUI_PANEL9::k12).vertices[2].u, 68.0f / 16.0f);
    // A top edge 68 wide repeats its 16 pixel texture 4.25 times, so it needs wrapping across;
    // down, it shows the texture once and clamps. Side edges need the opposite, and the centre
    // needs both.
    EXPECT_TRUE(ZS_RENDER_STATE::WrapU(panel->PartQuad(ZC_GUI_PANEL9::k12).renderState));
    EXPECT_FALSE(ZS_RENDER_STATE::WrapV(panel->PartQuad(ZC_GUI_PANEL9::k12).renderState));
    EXPECT_TRUE(ZS_RENDER_STATE::WrapV(panel->PartQuad(ZC_GUI_PANEL9::k23).renderState));
    EXPECT_TRUE(ZS_RENDER_STATE::WrapU(centre.renderState) &&
                ZS_RENDER_STATE::WrapV(centre.renderState));
    // No address bits set means clamping in both directions.
    EXPECT_EQ(panel->PartQuad(ZC_GUI_PANEL9::k33).renderState & ZS_RENDER_STATE::kAddressMask, 0u);

    const auto& draws = widgets.scene.device.Record([&] { panel->Draw(); });
    const testkit::DrawnBox box = testkit::BoundsOf(draws);
    EXPECT_EQ(box.quads, 9);
    // The frame spans 200 - 50 = 150 to 250 across and 100 - 30 = 70 to 130 down, with all nine
    // parts inside it.
    EXPECT_FLOAT_EQ(box.left, 150.0f);
    EXPECT_FLOAT_EQ(box.top, 70.0f);
    EXPECT_FLOAT_EQ(box.right, 250.0f);
    EXPECT_FLOAT_EQ(box.bottom, 130.0f);
    // The upper left corner ends where the centre begins.
    const ZS_VERTEX* corner = draws[0].vertices.data();
    // The corner starts at (150, 70) and is 16 square, so its far vertex is (166, 86). This relies
    // on the upper left part being drawn first.
    EXPECT_FLOAT_EQ(corner[2].x, 166.0f);
    EXPECT_FLOAT_EQ(corner[2].y, 86.0f);
}

TEST_F(PanelTest, NineSliceSizesNeverGoBelowTheirParts) {
    auto widget = Panel9();
    auto* panel = static_cast<ZC_GUI_PANEL9*>(widget.get());
    panel->LoadResources();
    EXPECT_EQ(panel->Width(), 32.0f);  // no size given: the minimum
    panel->SetSize(10, 10);
    // A request for 10 is raised to the two 16 pixel borders, 32, and the hit area follows the
    // raised size.
    EXPECT_EQ(panel->Width(), 32.0f);
    EXPECT_EQ(panel->Height(), 32.0f);
    EXPECT_EQ(panel->Area().width, 32.0f);

    // Corners 24 high over side edges 16 high: the minimum height (32) leaves no centre.
    auto tall = Panel9(R"(TX_1_1="tall_corner.png" TX_3_1="tall_corner.png")");
    auto* tallPanel = static_cast<ZC_GUI_PANEL9*>(tall.get());
    tallPanel->LoadResources();
    tallPanel->SetSize(100, 10);
    EXPECT_EQ(tallPanel->Height(), 32.0f);
    // Taking both tall corners from the height would give 32 - 24 - 24 = -16; the centre and the
    // side edge must stop at zero rather than turn inside out.
    EXPECT_EQ(tallPanel->PartQuad(ZC_GUI_PANEL9::k22).QuadHeight(), 0.0f);
    EXPECT_EQ(tallPanel->PartQuad(ZC_GUI_PANEL9::k21).QuadHeight(), 0.0f);

    // Any size a description can give lays out without an out-of-range cast.
    panel->SetSize(2147483647, 2147483647);
    // The repeat count is about 2147483647 / 16, or 134 million, so the texture coordinate has to
    // stay a large float.
    EXPECT_GT(panel->PartQuad(ZC_GUI_PANEL9::k22).vertices[2].u, 1e6f);
}

TEST_F(PanelTest, UnloadingGivesEveryTextureBack) {
    auto plain = widgets.Read(R"(<PANEL ID="1" TEXTURE="panel.png"/>)");
    // One part names an image that was never written, so loading and unloading must also keep the
    // counts right when a texture is not found.
    auto nine = Panel9(R"(TX_2_2="missing.png")");
    // The second round shows that a panel can be loaded again after unloading and that no
    // reference piles up.
    for (int round = 0; round < 2; ++round) {
        plain->LoadResources();
        nine->LoadResources();
        EXPECT_EQ(widgets.scene.resources.References("panel.png"), 1);
        EXPECT_EQ(widgets.scene.resources.References("p9_11.png"), 1);
        plain->UnloadResources();
        nine->UnloadResources();
        EXPECT_EQ(widgets.scene.resources.References("panel.png"), 0);
        EXPECT_EQ(widgets.scene.resources.References("p9_11.png"), 0);
        // After unloading, the quad must point at the default texture and not keep the one it gave
        // back.
        EXPECT_TRUE(IsDefaultTexture(static_cast<ZC_GUI_PANEL9*>(nine.get())->PartQuad(0).texture));
    }
}
