/*
 * Builds a page indicator from XML with a row of dots and two arrow buttons, then checks it
 * through recorded draws and simulated clicks. The fixture writes the pictures, reads the widget
 * and hooks a counter to its change callback, so a test can tell a page that moved from a callback
 * that merely ran. Clicks travel as move, press and release, and the buttons' State() shows which
 * picture the refresh chose. Setting the page or the page count from code runs that refresh too,
 * but leaves the counter alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "engine/gui/ZCGUI_PageNumber.h"
#include "engine/gui/ZC_GUI_BUTTON5.h"
#include "tests/support/WidgetScene.h"

using namespace ZAR;
using testkit::CodeOf;

namespace {

// The indicator at (500, 600): dots 24 wide, previous button at -100, next at +100.
constexpr const char* kIndicator = R"(<PAGE_NUMBER ID="7" FILE="dots.png">
    <POSITION>500 600</POSITION>
    <BUTTONS>
      <PREV TEXTURE="prev.png" ID="1"><TRANSFORM>-100 0 0 0 0 0 0 0 0 1 1 1</TRANSFORM></PREV>
      <NEXT TEXTURE="next.png" ID="2"><TRANSFORM>100 0 0 0 0 0 0 0 0 1 1 1</TRANSFORM></NEXT>
    </BUTTONS>
  </PAGE_NUMBER>)";

class PageNumberTest : public ::testing::Test {
protected:
    // The pictures must exist before Mount and the widget is read after it, so that its textures
    // can be found when LoadResources runs.
    void SetUp() override {
        widgets.scene.resources.WritePng("dots.png", 48, 24);
        widgets.scene.resources.WritePng("prev.png", 280, 56);
        widgets.scene.resources.WritePng("next.png", 280, 56);
        widgets.Mount();
        widget = widgets.Read(kIndicator);
        indicator = dynamic_cast<ZCGUI_PageNumber*>(widget.get());
        ASSERT_NE(indicator, nullptr);
        indicator->LoadResources();
        indicator->SetChangeCallback({&changes, [](void* count) { ++*static_cast<int*>(count); }});
    }
    int32_t PrevState() const { return indicator->PreviousButton()->State(); }
    int32_t NextState() const { return indicator->NextButton()->State(); }
    // A click on the button at that x, the pointer having moved there first.
    ZS_GUI_EVENT* ClickAt(int x) {
        widgets.MoveTo(*indicator, x, 600);
        widgets.Press(*indicator);
        return widgets.Release(*indicator);
    }
    // The dots' quads and the left edge of each.
    std::vector<float> DotLefts() {
        // With both buttons hidden, the recorded draw holds only the dots' quads. Four vertices
        // make a quad and its first vertex gives the left edge. The buttons must be shown again
        // afterwards, since later clicks need them.
        indicator->NextButton()->visible = indicator->PreviousButton()->visible = false;
        std::vector<float> lefts;
        for (const auto& draw : widgets.scene.device.Record([&] { indicator->Draw(); }))
            for (size_t q = 0; q < draw.vertices.size(); q += 4)
                lefts.push_back(draw.vertices[q].x);
        indicator->NextButton()->visible = indicator->PreviousButton()->visible = true;
        return lefts;
    }

    testkit::WidgetScene widgets;
    std::unique_ptr<ZC_GUI_OBJECT> widget;
    // Points into the object that widget owns, so it is valid only as long as widget is.
    ZCGUI_PageNumber* indicator = nullptr;
    int changes = 0;
};

}  // namespace

TEST_F(PageNumberTest, DotsCentredOnePerPageFromTwoPagesOn) {
    EXPECT_FLOAT_EQ(indicator->DotSprite().Width(), 24.0f);
    EXPECT_EQ(indicator->DotSprite().HotSpot(), 3);
    for (uint32_t pages : {0u, 1u}) {
        indicator->SetPageCount(pages);
        EXPECT_TRUE(DotLefts().empty()) << pages;
    }
    indicator->SetPageCount(4);
    // Both rows fit 500 - 24 * (pages / 2) in whole division: 4 pages start at 500 - 48 = 452, 3
    // pages at 500 - 24 = 476. An odd row therefore has its first dot, not its middle one, 24 left
    // of the indicator.
    EXPECT_EQ(DotLefts(), (std::vector<float>{452.0f, 476.0f, 500.0f, 524.0f}))
        << "the third dot's left edge at the indicator";
    indicator->SetPageCount(3);
    EXPECT_EQ(DotLefts(), (std::vector<float>{476.0f, 500.0f, 524.0f}));
    indicator->drawDots = false;
    EXPECT_TRUE(DotLefts().empty());
}

TEST_F(PageNumberTest, EndButtonsShowTheirDisabledPictureAndStepsStayInRange) {
    indicator->SetPageCount(3);
    EXPECT_EQ(PrevState(), ZC_GUI_BUTTON5::kDisabled);
    EXPECT_EQ(NextState(), ZC_GUI_BUTTON5::kNormal);
    EXPECT_TRUE(indicator->PreviousButton()->enabled) << "only the picture";

    ZS_GUI_EVENT* event = ClickAt(600);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event, &indicator->event);
    EXPECT_EQ(event->code, 0) << "the indicator's own event ends the click";
    EXPECT_EQ(indicator->GetCurrentPage(), 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(PrevState(), ZC_GUI_BUTTON5::kNormal);

    ClickAt(600);
    EXPECT_EQ(indicator->GetCurrentPage(), 2);
    EXPECT_EQ(NextState(), ZC_GUI_BUTTON5::kDisabled);
    // Page 2 is the last of three, so the click neither steps the page nor reaches the callback:
    // the counter stays at 2.
    EXPECT_EQ(CodeOf(ClickAt(600)), -1) << "a disabled picture takes no press";
    EXPECT_EQ(changes, 2);

    EXPECT_EQ(CodeOf(ClickAt(500)), -1) << "between the buttons";
    ClickAt(400);
    EXPECT_EQ(indicator->GetCurrentPage(), 1);
    EXPECT_EQ(changes, 3);
}

// A listener cannot take the callback as proof of a new page. It has to read GetCurrentPage()
// itself.
TEST_F(PageNumberTest, AClickOutOfRangeChangesNothingButStillCalls) {
    indicator->SetPageCount(0);
    EXPECT_EQ(NextState(), ZC_GUI_BUTTON5::kNormal) << "no last page to stop at";
    EXPECT_EQ(CodeOf(ClickAt(600)), 0);
    EXPECT_EQ(indicator->GetCurrentPage(), 0);
    EXPECT_EQ(changes, 1);
}

TEST_F(PageNumberTest, ThePageSetterStaysInRangeAndCallsNothing) {
    indicator->SetPageCount(9);
    indicator->SetCurrentPage(4);
    // With nine pages the range is 0 to 8. Values outside it are ignored, not clamped: clamping
    // would have left page 8 and then page 0 instead of 4.
    indicator->SetCurrentPage(9);
    indicator->SetCurrentPage(-1);
    EXPECT_EQ(indicator->GetCurrentPage(), 4);
    // Page 4 is still valid among five pages and has become the last one, so the new count must
    // also refresh the next button's picture.
    indicator->SetPageCount(5);
    EXPECT_EQ(indicator->GetCurrentPage(), 4);
    EXPECT_EQ(NextState(), ZC_GUI_BUTTON5::kDisabled);
    EXPECT_EQ(changes, 0);
}

TEST_F(PageNumberTest, AlphaReachesTheButtonsOnly) {
    indicator->SetAlphaRecursive(0.5f);
    EXPECT_FLOAT_EQ(indicator->NextButton()->alpha, 0.5f);
    EXPECT_FLOAT_EQ(indicator->PreviousButton()->alpha, 0.5f);
}

TEST_F(PageNumberTest, OffTheMainThreadTheRefreshReadsNoPointer) {
    // The pointer moves in the input alone and the indicator gets no move message, so a hovered
    // state can come only from the refresh inside SetPageCount.
    widgets.input.MovePointer(600, 600);  // over the next button
    std::thread loader([&] { indicator->SetPageCount(3); });
    // Joining first makes sure that the state read below is the one the loader thread left.
    loader.join();
    EXPECT_EQ(NextState(), ZC_GUI_BUTTON5::kNormal);
    indicator->SetPageCount(3);
    EXPECT_EQ(NextState(), ZC_GUI_BUTTON5::kHovered) << "on the main thread it does";
}
