/*
 * Checks how a strip of pages is dragged, snapped and tweened, without a grid around it. The
 * fixture gives the slide a strip and three pages and acts as its delegate, noting each page
 * change and where the strip stood at that moment. Presses, moves and releases go in as messages
 * while a test clock sets how long the drag lasted. The release picks a target page, and updates
 * then carry the strip there. A turn is therefore checked only after Settle().
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/gui/ZCSlideEffect.h"
#include "tests/support/EngineScopes.h"

using namespace ZAR;

namespace {

class SlideTest : public ::testing::Test, public ZCSlideEffectDelegate {
protected:
    // The strip's position and the page count are set before LayoutPages() and ComputeSnapZones(),
    // which derive their results from them. Tests that change the type or the count must call
    // these again.
    void SetUp() override {
        strip.posX = 512.0f;
        strip.posY = 384.0f;
        slide.strip = &strip;
        slide.delegate = this;
        slide.pageCount = 3;
        slide.LayoutPages();
        slide.ComputeSnapZones();
    }
    void OnSlideEvent() override { ++dragStarts; }
    void OnPageChanged(int32_t page) override {
        changes.push_back(page);
        stripAtChange.push_back(strip.posX);
    }

    int32_t Send(int32_t message) { return slide.HandleMessage(message, 0, 0, 0, nullptr); }
    // Presses at (x, y), moves by dx, dy and releases after the given milliseconds.
    int32_t Drag(int x, int y, int dx, int dy, uint32_t ms) {
        // The messages have no coordinates, so the pointer is placed before each one. The clock
        // moves on between the move and the release, which makes ms the length of the drag.
        input.MovePointer(x, y);
        Send(kMsgPointerPressed);
        input.MovePointer(x + dx, y + dy);
        Send(kMsgPointerMoved);
        clock.Advance(ms);
        return Send(kMsgPointerReleased);
    }
    // Updates until the tween ends; gives the updates it took.
    int Settle(float delta = 0.05f) {
        testkit::FrameDeltaScope frame(delta);
        int updates = 0;
        // The limit stops a tween that never ends.
        while (slide.IsTweening() && updates < 1000) {
            Send(kMsgUpdate);
            ++updates;
        }
        return updates;
    }

    testkit::InputScope input;
    testkit::FrameClockScope clock{100000};
    ZS_TRANSFORM3 strip;
    ZCSlideEffect slide;
    int dragStarts = 0;
    std::vector<int32_t> changes;
    std::vector<float> stripAtChange;  // where the strip stood at each change
};

}  // namespace

TEST_F(SlideTest, PagesLieOnePageBackEach) {
    ASSERT_EQ(slide.Pages().size(), 3u);
    // Later pages lie further left because the strip itself moves: page n needs it at 512 - 1024 *
    // n, which is -1536 for page 2.
    EXPECT_FLOAT_EQ(slide.Pages()[2].posX, 512.0f - 2048.0f);
    EXPECT_EQ(slide.Pages()[2].parent, nullptr);
    // The zone reaches 50 to either side of the strip's 512.
    EXPECT_FLOAT_EQ(slide.SnapZone().a, 462.0f);
    EXPECT_FLOAT_EQ(slide.SnapZone().c, 562.0f);
    slide.type = ZCSlideEffect::kVertical;
    slide.LayoutPages();
    EXPECT_FLOAT_EQ(slide.Pages()[1].posY, 384.0f - 768.0f);
    EXPECT_FLOAT_EQ(slide.Pages()[1].posX, 512.0f);
    EXPECT_EQ(ZCSlideEffect::TypeFromName("SLIDE_VERTICAL"), 1);
    // Names are matched by exact case, and one that does not match gives 2.
    EXPECT_EQ(ZCSlideEffect::TypeFromName("slide_vertical"), 2);
}

TEST_F(SlideTest, ReleasesPickTheirPage) {
    struct Case {
        int pressX, releaseX;
        uint32_t ms;
        int32_t page;
    };
    // The snap zone, 462 to 562, is compared with the pointer's release position, not the strip's.
    // In the third case the strip has been pulled 105 left to 407, yet the release at 500 is
    // inside and the page falls back. The last case ends at 451, left of the zone, but 99 pixels
    // are too few to turn.
    const Case kCases[] = {
        {600, 450, 300, 1},  // a flick
        {600, 450, 800, 1},  // slow, released left of the snap zone
        {605, 500, 800, 0},  // slow, inside the zone: back
        {420, 570, 800, 0},  // slow, right of the zone: page -1, so back
        {420, 570, 300, 0},  // a flick towards page -1: back
        {550, 451, 300, 0},  // too short to turn
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.pressX << " " << c.releaseX << " " << c.ms);
        slide.GoToPage(0);
        Settle();
        // Going to page 0 reports a change of its own, which must not count towards the case.
        changes.clear();
        EXPECT_EQ(Drag(c.pressX, 400, c.releaseX - c.pressX, 0, c.ms), kBotStop)
            << "a drag, not a click";
        EXPECT_FLOAT_EQ(slide.Pages()[0].posX, 512.0f);
        Settle();
        // Falling back to the page it came from is reported as a change too.
        EXPECT_EQ(changes, (std::vector<int32_t>{c.page}));
        EXPECT_FLOAT_EQ(strip.posX, slide.Pages()[size_t(c.page)].posX);
    }
}

TEST_F(SlideTest, OnlyMovesOfFourPixelsOrMoreAreDrags) {
    // Three pixels leave the release free to count as a click, but the press has already reported
    // a slide start, and the way back still ends in a page change.
    EXPECT_EQ(Drag(500, 400, -3, 0, 100), 0);
    Settle();
    EXPECT_EQ(Drag(500, 400, 4, 0, 100), kBotStop);
    Settle();
    EXPECT_EQ(changes, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(dragStarts, 2);
    EXPECT_EQ(Send(kMsgPointerReleased), 0) << "no drag to end";
}

TEST_F(SlideTest, NoDragOutsideTheRectangleOnItsEdgeOrWithoutPages) {
    // The first two points lie 100 left of and 100 above the screen's centre (512, 384), on the
    // rectangle's edge, which does not count as inside. Presses at 420 and 605 do start drags in
    // the cases above.
    for (auto [x, y] : {std::pair{412, 400}, std::pair{500, 284}, std::pair{700, 400}}) {
        input.MovePointer(x, y);
        Send(kMsgPointerPressed);
        EXPECT_FALSE(slide.IsDragging()) << x << " " << y;
    }
    slide.enabled = 0;
    input.MovePointer(500, 400);
    Send(kMsgPointerPressed);
    EXPECT_FALSE(slide.IsDragging());

    slide.enabled = 1;
    slide.pageCount = 0;
    slide.LayoutPages();
    EXPECT_EQ(Drag(500, 400, -150, 0, 100), 0);
    EXPECT_FALSE(slide.GoToPage(0));
    EXPECT_EQ(dragStarts, 0);
}

TEST_F(SlideTest, APageTweenRunsAtItsSpeedAndAMomentalOneJumps) {
    EXPECT_FALSE(slide.GoToPage(3));
    EXPECT_FALSE(slide.GoToPage(-1));
    ASSERT_TRUE(slide.GoToPage(1));
    EXPECT_EQ(slide.TargetPage(), 1);
    const int updates = Settle(0.01f);
    // A page of 1024 pixels at 1500 per second takes about 0.683 s, or some 69 updates of 0.01 s.
    // The tolerance allows for two updates.
    EXPECT_NEAR(updates * 0.01f, 1024.0f / 1500.0f, 0.02f);
    EXPECT_EQ(slide.CurrentPage(), 1);
    ASSERT_EQ(stripAtChange.size(), 1u);
    EXPECT_FLOAT_EQ(stripAtChange[0], slide.Pages()[1].posX) << "told once the strip is there";

    slide.type = ZCSlideEffect::kMomental;
    slide.ComputeSnapZones();
    EXPECT_FLOAT_EQ(slide.SnapZone().c, 0.0f);
    ASSERT_TRUE(slide.GoToPage(2));
    // A momental turn still needs one update: GoToPage() only sets the target.
    EXPECT_EQ(Settle(), 1) << "the next update";
    EXPECT_FLOAT_EQ(strip.posX, slide.Pages()[2].posX);
    input.MovePointer(500, 400);
    Send(kMsgPointerPressed);
    EXPECT_FALSE(slide.IsDragging()) << "momental pages are not dragged";
}

TEST_F(SlideTest, AddingPagesOnALaterPageKeepsPageZero) {
    slide.GoToPage(1);
    Settle();
    slide.pageCount = 4;
    slide.LayoutPages();
    // The strip stands at -512 on page 1. LayoutPages() has to allow for the current page, or page
    // 0 would be laid out at -512 instead of 512.
    EXPECT_FLOAT_EQ(slide.Pages()[0].posX, 512.0f);
    EXPECT_FLOAT_EQ(slide.Pages()[1].posX, strip.posX);
}
