/*
 * Exercises a window's whole life: reading its XML description, working out its placements,
 * running show and hide transitions, taking mouse input, and playing widget scripts. A test builds
 * a window from a short description, drives it frame by frame with a fixed delta, and checks its
 * state or the shared event log. The window, its probes and its bots append to that one log, so
 * comparing it checks the order of calls as well as their presence. Setup writes to the log too,
 * which is why tests often clear it just before the step they examine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/G_SPRITE.h"
#include "engine/gui/ZCWindow.h"
#include "engine/gui/ZC_GUI_SCENE.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/GuiProbe.h"
#include "tests/support/SceneObjects.h"
#include "tests/support/WindowKit.h"

using namespace ZAR;
using testkit::EventLog;
using testkit::FrameDeltaScope;
using testkit::GuiProbe;
using testkit::LoadTestWindow;
using testkit::RecordingWindow;

namespace {

// A window named "W" with the given attributes and children.
std::string Description(const std::string& attributes, const std::string& children = "") {
    // Both texts are pasted in unchanged, so callers supply quoted attributes and complete child
    // elements. The name W is what prefixes the window's entries in the event log.
    return "<window _type=\"T\" _name=\"W\" " + attributes + ">" + children + "</window>";
}

// Runs whole frames of the window at the delta.
void Frames(ZCWindow& window, int count, float delta = 0.1f) {
    // Update takes no delta, so the scope has to stay alive for the whole loop. Results of Update
    // are dropped here; a test that needs them runs its own loop.
    FrameDeltaScope frame(delta);
    for (int i = 0; i < count; ++i) window.Update();
}

// The root takes ownership of the probe, and the returned pointer is only borrowed: it must not be
// used once the window is gone. The levels are rebuilt after the attach, so that the scene works
// from a tree that already holds the probe.
GuiProbe* AddProbe(ZCWindow& window, int32_t id, EventLog* log) {
    auto* probe =
        static_cast<GuiProbe*>(window.Root()->AttachChild(std::make_unique<GuiProbe>(id, log)));
    window.scene->RebuildLevels();
    return probe;
}

// Keeps the order of the remaining entries. Tests use it to drop the entries written on every
// frame, whose number depends on timing, and then compare the rest exactly.
EventLog Without(const EventLog& log, const std::string& entry) {
    EventLog kept;
    for (const std::string& e : log)
        if (e != entry) kept.push_back(e);
    return kept;
}

}  // namespace

TEST(WindowDescription, KindsTimesLayersAndModality) {
    struct Case {
        const char* attributes;
        int32_t open, close, position;
        float showTime, hideTime;
        int32_t layer;
        bool modal;
    };
    // Without _timeHide the hide lasts as long as the show: _timeShow 0.3 alone gives 0.3 for
    // both. A momental close ignores _timeHide, so 0.8 is dropped and the show's 0.3 remains. The
    // bare 3 and 0 in later rows are the defaults that the first row spells SH_MOVE_DOWN and
    // POS_MIDDLE_SCREEN. The _layer attribute wins over layer in either order.
    const Case kCases[] = {
        {"", SH_MOVE_DOWN, SH_MOVE_DOWN, POS_MIDDLE_SCREEN, 0.5f, 0.5f, 0, false},
        // A momental show ignores its time; the hide keeps the default.
        {"_typeOpen=\"SH_MOMENTAL\" _timeShow=\"2\"", SH_MOMENTAL, SH_MOVE_DOWN, 0, 0.5f, 0.5f, 0,
         false},
        {"_typeOpen=\"SH_FADE\" _timeShow=\"0.3\"", SH_FADE, SH_MOVE_DOWN, 0, 0.3f, 0.3f, 0, false},
        {"_typeOpen=\"SH_FADE\" _typeClose=\"SH_MOVE_LEFT\" _timeShow=\"0.3\" _timeHide=\"0.8\"",
         SH_FADE, SH_MOVE_LEFT, 0, 0.3f, 0.8f, 0, false},
        {"_typeClose=\"SH_MOMENTAL\" _timeShow=\"0.3\" _timeHide=\"0.8\"", SH_MOVE_DOWN,
         SH_MOMENTAL, 0, 0.3f, 0.3f, 0, false},
        // Texts compare exactly; anything else is the move-without-offset kind.
        {"_typeOpen=\"sh_fade\" _typeClose=\"SLIDE\"", SH_OTHER, SH_OTHER, 0, 0.5f, 0.5f, 0, false},
        {"_typeOpen=\"SH_MOVE_UP\" _typeClose=\"SH_MOVE_RIGHT\"", SH_MOVE_UP, SH_MOVE_RIGHT, 0,
         0.5f, 0.5f, 0, false},
        {"_typePos=\"POS_IN_PIX\"", 3, 3, POS_IN_PIX, 0.5f, 0.5f, 0, false},
        {"_typePos=\"POS_PERCENT\"", 3, 3, POS_FRACTIONS, 0.5f, 0.5f, 0, false},
        {"layer=\"5\" _layer=\"2\"", 3, 3, 0, 0.5f, 0.5f, 2, false},
        {"_layer=\"2\" layer=\"5\"", 3, 3, 0, 0.5f, 0.5f, 2, false},
        {"layer=\"5\" _modal=\"yes\"", 3, 3, 0, 0.5f, 0.5f, 5, true},
        {"_modal=\"no\"", 3, 3, 0, 0.5f, 0.5f, 0, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.attributes);
        // Every row loads a fresh window, so nothing from an earlier description can leak into the
        // defaults.
        auto w = LoadTestWindow(Description(c.attributes));
        EXPECT_EQ(w->name, "W");
        EXPECT_EQ(w->openKind, c.open);
        EXPECT_EQ(w->closeKind, c.close);
        EXPECT_EQ(w->positionKind, c.position);
        EXPECT_FLOAT_EQ(w->showTime, c.showTime);
        EXPECT_FLOAT_EQ(w->hideTime, c.hideTime);
        EXPECT_EQ(w->layer, c.layer);
        EXPECT_EQ(w->modal, c.modal);
    }
}

TEST(WindowDescription, ChildrenInOrderWithTheirHooks) {
    EventLog log;
    auto w = LoadTestWindow(
        Description("_delayShow=\"0.25\" _delayHide=\"0.5\"",
                    "<GUI/>"
                    "<background START_COLOR=\"0 10 20 30\" END_COLOR=\"255 10 20 30\" "
                    "SIZE=\"1024 768\">fade.png</background>"
                    "<bots><bot><p key=\"type\" value=\"move\"/></bot><bot/></bots>"
                    "<sounds><item id=\"3\" sound=\"a\"/><item id=\"3\" sound=\"b\"/>"
                    "<other id=\"4\"/></sounds>"
                    "<SETTINGS/><settings/>"),
        &log);
    // Both spellings of the settings element are present, yet the hook runs once, with the
    // lowercase one. The uppercase element is used when it stands alone, as the end of this test
    // shows.
    EXPECT_EQ(log, (EventLog{"W:loadAttributes", "W:loadGui", "W:loadSettings settings"}));
    EXPECT_FLOAT_EQ(w->showDelay, 0.25f);
    EXPECT_FLOAT_EQ(w->hideDelay, 0.5f);
    // An empty bot element still counts as a description.
    EXPECT_EQ(w->botDescriptions.size(), 2u);
    EXPECT_EQ(w->botDescriptions[0].GetString("type"), "move");
    EXPECT_EQ(w->GetItemSound(3), "b") << "a later entry replaces";
    EXPECT_EQ(w->GetItemSound(4), "") << "every sibling after the first item counts";
    // The element with id 4 has no sound attribute, so it is stored with an empty text. Id 9 was
    // never stored and reads the same through GetItemSound; only the count tells them apart.
    EXPECT_EQ(w->sounds.count(4), 1u);
    EXPECT_EQ(w->GetItemSound(9), "");
    ASSERT_TRUE(w->background);
    EXPECT_EQ(w->background->TextureName(), "fade.png");
    // The four numbers are alpha, red, green and blue, packed from the top byte down: 0 10 20 30
    // becomes 00 0A 14 1E.
    EXPECT_EQ(w->startColor, 0x000A141Eu);
    EXPECT_EQ(w->endColor, 0xFF0A141Eu);
    EXPECT_EQ(w->background->vertices[2].color, w->startColor);
    // A 1024 by 768 picture fills the screen, so subtracting the pivot from its centre has to give
    // the top left corner, 0 and 0.
    const ZS_TRANSFORM3 world = w->background->transform->GetWorld();
    EXPECT_FLOAT_EQ(world.posX - world.pivotX, 0.0f) << "centred on the screen";
    EXPECT_FLOAT_EQ(world.posY - world.pivotY, 0.0f);

    EventLog upper;
    LoadTestWindow(Description("", "<SETTINGS/>"), &upper);
    EXPECT_EQ(upper.back(), "W:loadSettings SETTINGS");
}

TEST(WindowPlacement, ComputedFromPositionAndKinds) {
    struct Case {
        const char* attributes;
        float startX, startY, shownX, shownY, endX, endY;
    };
    // The screen is 1024 by 768, so the middle is 512, 384. The kind names the direction of
    // travel: SH_MOVE_UP starts below the screen at 384 + 768 = 1152, and a close with
    // SH_MOVE_RIGHT ends at 512 + 1024 = 1536. In all rows the slide covers twice the resting
    // coordinate, so a pixel window at 100, 200 starts at 100 - 200 = -100 and leaves to 200 + 400
    // = 600. A _position without a _typePos is ignored.
    const Case kCases[] = {
        {"_typeOpen=\"SH_MOVE_UP\" _typeClose=\"SH_MOVE_RIGHT\"", 512, 1152, 512, 384, 1536, 384},
        {"_typeOpen=\"SH_MOVE_DOWN\" _typeClose=\"SH_MOVE_LEFT\"", 512, -384, 512, 384, -512, 384},
        {"_typeOpen=\"SH_MOVE_LEFT\" _typeClose=\"SH_MOVE_DOWN\"", 1536, 384, 512, 384, 512, 1152},
        {"_typeOpen=\"SH_MOVE_RIGHT\" _typeClose=\"SH_MOVE_UP\"", -512, 384, 512, 384, 512, -384},
        {"_typeOpen=\"SH_FADE\" _typeClose=\"SH_OTHER\"", 512, 384, 512, 384, 512, 384},
        {"_typePos=\"POS_FRACTIONS\" _position=\"0.25 0.5\" _typeOpen=\"SH_MOVE_UP\"", 256, 1152,
         256, 384, 256, 1152},
        // Pixel windows take their fractions from the pixel position: a fade stays in place.
        {"_typePos=\"POS_IN_PIX\" _position=\"100 200\" _typeOpen=\"SH_FADE\" "
         "_typeClose=\"SH_FADE\"",
         100, 200, 100, 200, 100, 200},
        {"_typePos=\"POS_IN_PIX\" _position=\"100 200\" _typeOpen=\"SH_MOVE_RIGHT\"", -100, 200,
         100, 200, 100, 600},
        {"_position=\"5 5\"", 512, -384, 512, 384, 512, 1152},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.attributes);
        auto w = LoadTestWindow(Description(c.attributes));
        EXPECT_FLOAT_EQ(w->showStart.posX, c.startX);
        EXPECT_FLOAT_EQ(w->showStart.posY, c.startY);
        EXPECT_FLOAT_EQ(w->shownPlacement.posX, c.shownX);
        EXPECT_FLOAT_EQ(w->shownPlacement.posY, c.shownY);
        EXPECT_FLOAT_EQ(w->hideEnd.posX, c.endX);
        EXPECT_FLOAT_EQ(w->hideEnd.posY, c.endY);
        // A loaded window already stands at its show start, before any Show.
        EXPECT_FLOAT_EQ(w->placement.posX, c.startX);
        EXPECT_FLOAT_EQ(w->placement.posY, c.startY);
        // The widget tree hangs from the window's placement, so moving that one transform carries
        // all the widgets along.
        EXPECT_EQ(w->Root()->transform.parent, &w->placement);
    }
}

TEST(WindowTransitions, ShowAndHideRunHooksAndObserversInOrder) {
    EventLog log;
    auto w = LoadTestWindow(Description("_typeOpen=\"SH_MOVE_UP\" _timeShow=\"0.4\""), &log);
    w->WatchObservers();
    w->Show(false);
    // Each hook runs before its observer, and both the begin and the started pair are heard inside
    // Show, before any frame.
    EXPECT_EQ(log, (EventLog{"W:loadAttributes", "W:showBegin", "W:obs showBegin", "W:showStarted",
                             "W:obs showStarted"}));
    EXPECT_TRUE(w->IsShown() && w->IsInTransition());
    log.clear();
    Frames(*w, 2);  // halfway up
    // Two frames of 0.1 s are expected to bring one step of 0.1 / 0.4, a quarter of the 768 px
    // way: 1152 - 192 = 960.
    EXPECT_NEAR(w->placement.posY, 1152 - 768 * 0.25f, 1.0f);
    Frames(*w, 4);
    EXPECT_FLOAT_EQ(w->placement.posY, 384.0f);
    EXPECT_EQ(Without(log, "W:update"), (EventLog{"W:showEnd", "W:obs showEnd"}));
    EXPECT_FALSE(w->IsInTransition());

    log.clear();
    EXPECT_EQ(w->Hide(false), 7) << "the hide-started observer's result";
    EXPECT_EQ(log,
              (EventLog{"W:hideBegin", "W:obs hideBegin", "W:hideStarted", "W:obs hideStarted"}));
    log.clear();
    FrameDeltaScope frame(0.1f);
    int32_t result = 2;
    // Update returns 2 while the hide runs and 0 once the window is closed. Starting from 2 lets
    // the loop begin, and the limit of 10 frames keeps a hide that never ends from hanging the
    // test.
    for (int i = 0; i < 10 && result == 2; ++i) result = w->Update();
    EXPECT_EQ(result, 0);
    // The once-a-second entry is dropped as well, because the six show frames and the frames of
    // the hide together reach a full second.
    EXPECT_EQ(Without(Without(log, "W:update"), "W:second"),
              (EventLog{"W:hideEnd", "W:obs hideEnd"}));
    EXPECT_TRUE(w->IsClosed());
    EXPECT_FALSE(w->IsShown());
    EXPECT_FLOAT_EQ(w->placement.posY, 1152.0f) << "back at the show start";
    // A closed window keeps answering 0, both to further frames and to another Hide.
    EXPECT_EQ(w->Update(), 0);
    EXPECT_EQ(w->Hide(false), 0);
}

namespace {

// Clears the observer it was called through, as the callers of the fade do.
void ClearShowEnd(void* window) {
    static_cast<ZCWindow*>(window)->observers.showEnd.Clear();
}

}  // namespace

namespace {

// Notes where the window stands, and in which frame, when each end of a transition is heard:
// by the hook and by the observer.
class RestWatch : public RecordingWindow {
public:
    struct Seen {
        // Stays at -1 until the end is heard, which is what RunUntil waits for.
        int frame = -1;
        float x = 0.0f, y = 0.0f;
        uint32_t background = 0;
    };
    Seen Now() const {
        return {frame, placement.posX, placement.posY,
                background ? background->vertices[0].color : 0u};
    }
    // The overrides note the state and do not call the base class, so these two ends are not
    // logged.
    void OnShowEnd() override { hookShowEnd = Now(); }
    void OnHideEnd() override { hookHideEnd = Now(); }
    void Watch() {
        // An observer is a context pointer with a plain function, so the lambdas capture nothing
        // and get the window back from the void pointer. The cast must name the same type that was
        // stored.
        observers.showEnd = {this, [](void* w) {
                                 auto* self = static_cast<RestWatch*>(w);
                                 self->obsShowEnd = self->Now();
                             }};
        observers.hideEnd = {this, [](void* w) {
                                 auto* self = static_cast<RestWatch*>(w);
                                 self->obsHideEnd = self->Now();
                             }};
    }
    // Frames until `seen` is heard; the placement after each frame before it.
    std::vector<Seen> RunUntil(const Seen& seen, float delta) {
        FrameDeltaScope scope(delta);
        std::vector<Seen> before;
        // The argument refers to a member of this same window, so a callback inside Update changes
        // what the loop tests. The frame is counted before Update, giving the callbacks the number
        // of the running frame.
        while (seen.frame < 0 && frame < 200) {
            ++frame;
            Update();
            // Checked again after Update, so the frame in which the end is heard is left out and
            // the last element is the frame just before it.
            if (seen.frame < 0) before.push_back(Now());
        }
        return before;
    }

    int frame = 0;
    Seen hookShowEnd, obsShowEnd, hookHideEnd, obsHideEnd;
};

}  // namespace

TEST(WindowTransitions, TheEndsAreHeardInTheFrameTheSlideComesToRest) {
    struct Case {
        const char* kinds;
        float time, delay, delta;
    };
    // No _timeHide is given, so the hide takes the show's time. The expected lengths are 0.35 /
    // 0.05 = 7, 0.6 * 60 = 36 and 0.4 / 0.1 = 4 frames, give or take one.
    const Case kCases[] = {
        // 0.35 s at 20 frames a second: a step is 110 px.
        {"_typeOpen=\"SH_MOVE_DOWN\" _typeClose=\"SH_MOVE_UP\"", 0.35f, 0.0f, 0.05f},
        {"_typeOpen=\"SH_MOVE_UP\" _typeClose=\"SH_MOVE_DOWN\"", 0.4f, 0.2f, 1.0f / 60.0f},
        {"_typeOpen=\"SH_MOVE_LEFT\" _typeClose=\"SH_MOVE_RIGHT\"", 0.3f, 0.1f, 0.1f},
    };
    const std::string background =
        "<background START_COLOR=\"0 0 0 0\" END_COLOR=\"200 0 0 0\">x.png</background>";
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.kinds);
        const std::string times = " _timeShow=\"" + std::to_string(c.time) + "\" _delayShow=\"" +
                                  std::to_string(c.delay) + "\" _delayHide=\"" +
                                  std::to_string(c.delay) + "\"";
        auto w = LoadTestWindow<RestWatch>(Description(c.kinds + times, background));
        w->Watch();
        const float restX = w->shownPlacement.posX, restY = w->shownPlacement.posY;
        w->Show(false);
        const auto before = w->RunUntil(w->obsShowEnd, c.delta);
        ASSERT_FALSE(before.empty());
        for (const RestWatch::Seen& seen : {w->hookShowEnd, w->obsShowEnd}) {
            // RunUntil stopped in the frame the observer was heard, so this also demands that the
            // hook ran in that same frame.
            EXPECT_EQ(seen.frame, w->frame);
            EXPECT_FLOAT_EQ(seen.x, restX);
            EXPECT_FLOAT_EQ(seen.y, restY);
            EXPECT_EQ(seen.background >> 24, 200u) << "the background at its end colour";
        }
        EXPECT_NEAR(w->frame, (c.delay + c.time) / c.delta, 1.0) << "after its time, not later";
        const RestWatch::Seen& last = before.back();
        // Together with the check above it rules out a window that arrives early and reports its
        // end a frame or more later.
        EXPECT_GT(std::abs(last.x - restX) + std::abs(last.y - restY), 1.0f)
            << "the frame before, the window was still on its way";

        // The count restarts so that the hide is measured alone, and so that the limit in RunUntil
        // applies to it afresh.
        w->frame = 0;
        w->Hide(false);
        const auto leaving = w->RunUntil(w->obsHideEnd, c.delta);
        ASSERT_FALSE(leaving.empty());
        for (const RestWatch::Seen& seen : {w->hookHideEnd, w->obsHideEnd}) {
            EXPECT_EQ(seen.frame, w->frame);
            // The window is moved back before the end is announced, so neither the hook nor the
            // observer sees it at the hide's end position.
            EXPECT_FLOAT_EQ(seen.x, w->showStart.posX) << "back at the show start";
            EXPECT_FLOAT_EQ(seen.y, w->showStart.posY);
        }
        EXPECT_NEAR(w->frame, (c.delay + c.time) / c.delta, 1.0);
        EXPECT_GT(std::abs(leaving.back().x - w->hideEnd.posX) +
                      std::abs(leaving.back().y - w->hideEnd.posY),
                  1.0f)
            << "not gone before the hide's time";
    }
}

// An observer may empty its own slot while it is being called, and all slots may be empty. The end
// of a transition must not depend on an observer being set. Ten frames make one second, well over
// the default 0.5 s.
TEST(WindowTransitions, CallersClearingTheirObserversLeaveTheTransitionsEnding) {
    auto w = LoadTestWindow(Description(""));
    w->observers.showEnd = {w.get(), &ClearShowEnd};
    w->Show(false);
    Frames(*w, 10);
    EXPECT_FALSE(w->IsInTransition());
    EXPECT_FALSE(w->observers.showEnd.IsSet());
    w->observers = {};
    w->Hide(false);
    Frames(*w, 10);
    EXPECT_TRUE(w->IsClosed());
    w->Show(false);
    Frames(*w, 10);
    EXPECT_FALSE(w->IsInTransition());
}

TEST(WindowTransitions, ShowOnAShownWindowAndAHideOfAHidingOneDoNothing) {
    EventLog log;
    auto w = LoadTestWindow(Description(""), &log);
    EXPECT_EQ(w->Hide(false), 0);
    w->Show(false);
    // The number of running transitions is compared as well as the log, since a second Show could
    // add a duplicate slide without calling a hook.
    const size_t bots = w->Transitions().Count();
    log.clear();
    w->Show(false);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(w->Transitions().Count(), bots);
    Frames(*w, 10);
    // With no hide-started observer set, a hide that does start returns 1, while 0 means that
    // nothing was started.
    EXPECT_EQ(w->Hide(false), 1);
    log.clear();
    EXPECT_EQ(w->Hide(true), 0) << "its hooks ran once";
    EXPECT_TRUE(log.empty());
}

TEST(WindowTransitions, ImmediateFadeShowJumpsAfterTheDelay) {
    auto w = LoadTestWindow(Description("_typeOpen=\"SH_FADE\" _delayShow=\"0.25\""));
    GuiProbe* probe = AddProbe(*w, 1, nullptr);
    w->Show(true);
    // During the delay the window is parked off the screen, although a fade normally leaves it in
    // place.
    EXPECT_FLOAT_EQ(w->placement.posX, -1000.0f);
    EXPECT_FLOAT_EQ(w->placement.posY, -1000.0f);
    Frames(*w, 2);
    EXPECT_FLOAT_EQ(w->placement.posX, -1000.0f);
    // Two frames make 0.2 s, still short of the 0.25 s delay; the third reaches 0.3 s and the
    // window jumps. The transition itself ends one frame later.
    Frames(*w, 1);
    EXPECT_FLOAT_EQ(w->placement.posX, 512.0f);
    EXPECT_FLOAT_EQ(w->placement.posY, 384.0f);
    EXPECT_FLOAT_EQ(probe->appliedAlpha, -1.0f) << "no fade";
    Frames(*w, 1);
    EXPECT_FALSE(w->IsInTransition());
}

TEST(WindowTransitions, SlidesWithoutTimeJump) {
    auto w = LoadTestWindow(Description("_typeOpen=\"SH_MOVE_UP\" _timeShow=\"0\""));
    w->Show(false);
    Frames(*w, 1, 0.02f);
    EXPECT_FLOAT_EQ(w->placement.posY, 384.0f) << "not a second of sliding";
    Frames(*w, 1, 0.02f);
    EXPECT_FALSE(w->IsInTransition());
}

TEST(WindowTransitions, FadesAndAShowAfterAFadeOutRestoresAlpha) {
    auto w = LoadTestWindow(
        Description("_typeOpen=\"SH_FADE\" _typeClose=\"SH_FADE\" _timeShow=\"0.4\""));
    GuiProbe* probe = AddProbe(*w, 1, nullptr);
    w->Show(false);
    // Show sets the alpha to zero at once, so the widgets are not drawn opaque before the first
    // frame.
    EXPECT_FLOAT_EQ(probe->alpha, 0.0f);
    Frames(*w, 2);
    EXPECT_GT(probe->alpha, 0.1f);
    EXPECT_LT(probe->alpha, 0.9f);
    EXPECT_FLOAT_EQ(w->placement.posY, 384.0f) << "a fade does not move the window";
    Frames(*w, 4);
    EXPECT_FLOAT_EQ(probe->alpha, 1.0f);
    w->Hide(false);
    Frames(*w, 6);
    EXPECT_TRUE(w->IsClosed());
    EXPECT_FLOAT_EQ(probe->alpha, 0.0f);

    // The fade-out left the widgets at alpha zero and a slide never changes alpha, so Show has to
    // restore it or the window would slide in invisible.
    w->openKind = SH_MOVE_DOWN;
    w->Show(false);
    EXPECT_FLOAT_EQ(probe->alpha, 1.0f);
    EXPECT_FLOAT_EQ(probe->appliedAlpha, 1.0f);
}

TEST(WindowTransitions, BackgroundColourTweensOnlyWhenTheColoursDiffer) {
    auto w = LoadTestWindow(Description(
        "_typeOpen=\"SH_FADE\" _typeClose=\"SH_FADE\" _timeShow=\"0.4\"",
        "<background START_COLOR=\"0 0 0 0\" END_COLOR=\"200 0 0 0\">x.png</background>"));
    // Reads the alpha, the top byte of the colour.
    auto color = [&] { return w->background->vertices[0].color >> 24; };
    w->Show(false);
    EXPECT_EQ(color(), 0u);
    Frames(*w, 2);
    EXPECT_GT(color(), 20u);
    EXPECT_LT(color(), 180u);
    Frames(*w, 4);
    EXPECT_EQ(color(), 200u);
    w->Hide(false);
    // The hide runs the tween backwards, from the end colour to the start colour, so it must begin
    // at 200 without a jump.
    EXPECT_EQ(color(), 200u);
    Frames(*w, 2);
    EXPECT_GT(color(), 20u);
    EXPECT_LT(color(), 180u);
    Frames(*w, 4);
    EXPECT_EQ(color(), 0u);

    auto same = LoadTestWindow(Description(
        "", "<background START_COLOR=\"9 0 0 0\" END_COLOR=\"9 0 0 0\">x.png</background>"));
    same->Show(false);
    // Equal colours add no third transition for the background.
    EXPECT_EQ(same->Transitions().Count(), 2u) << "the move and the end sleep";
}

TEST(WindowTransitions, AShowDuringTheHideLetsTheHideEndThenShowsAgain) {
    EventLog log;
    auto w = LoadTestWindow(Description("_timeShow=\"0.2\""), &log);
    w->WatchObservers();
    w->Show(false);
    Frames(*w, 3);
    w->Hide(false);
    log.clear();
    w->Show(false);
    EXPECT_TRUE(log.empty()) << "nothing until the hide ends";
    // The hide lasts 0.2 s, like the show. In the frame that ends it the remembered Show starts,
    // so the whole hide-end pair comes before the first show entry.
    Frames(*w, 2);
    EXPECT_EQ(Without(log, "W:update"),
              (EventLog{"W:hideEnd", "W:obs hideEnd", "W:showBegin", "W:obs showBegin",
                        "W:showStarted", "W:obs showStarted"}));
    EXPECT_TRUE(w->IsShown());
    EXPECT_FALSE(w->IsClosed());
    EXPECT_TRUE(w->IsInTransition());
}

TEST(WindowTransitions, AHideDuringTheShowKeepsInputOffAndTheResourcesUntilItEnds) {
    EventLog log;
    auto w = LoadTestWindow(Description("_timeShow=\"0.2\" _timeHide=\"0.6\""), &log);
    w->Activate();
    w->Show(false);
    Frames(*w, 1);
    // The show is still running here, so both transitions overlap. Its end must not switch input
    // back on, because the hide goes on.
    w->Hide(false);
    w->Deactivate();
    // Releasing the resources waits for the hide, as the window is still drawn until then.
    EXPECT_TRUE(w->IsDeactivationPending());
    Frames(*w, 3);  // the show ends, the hide goes on
    EXPECT_NE(std::find(log.begin(), log.end(), "W:showEnd"), log.end());
    EXPECT_TRUE(w->IsInTransition());
    EXPECT_EQ(w->OnMouseDown(1), kResultNotRunning);
    EXPECT_TRUE(w->IsActivated()) << "still drawn";
    Frames(*w, 5);
    EXPECT_TRUE(w->IsClosed());
    EXPECT_FALSE(w->IsActivated());
    // The release comes after everything the hide logs.
    EXPECT_EQ(log.back(), "W:deactivate");
}

namespace {

// Shows its window again from the hide-end observer.
void ShowAgain(void* window) {
    static_cast<ZCWindow*>(window)->Show(false);
}

}  // namespace

// Deactivate is called once, during the first hide. The observer shows the window again at that
// hide's end, so the release is put off, not forgotten, and the next hide that really closes the
// window carries it out.
TEST(WindowTransitions, AWindowShownAgainFromItsHideEndKeepsTheReleasePending) {
    EventLog log;
    auto w = LoadTestWindow(Description("_timeShow=\"0.1\""), &log);
    w->Activate();
    w->Show(false);
    Frames(*w, 2);
    w->observers.hideEnd = {w.get(), &ShowAgain};
    w->Hide(false);
    w->Deactivate();
    Frames(*w, 2);
    EXPECT_TRUE(w->IsShown());
    EXPECT_TRUE(w->IsActivated());
    EXPECT_TRUE(w->IsDeactivationPending());
    // Left in place, the observer would reopen the window at the second hide too, and the release
    // would never come.
    w->observers.hideEnd.Clear();
    Frames(*w, 2);
    w->Hide(false);
    Frames(*w, 2);
    EXPECT_FALSE(w->IsActivated());
    EXPECT_FALSE(w->IsDeactivationPending());
}

TEST(WindowTransitions, ActivationLoadsOnceAndTellsTheInputBots) {
    EventLog log;
    auto w = LoadTestWindow(Description(""), &log);
    AddProbe(*w, 1, &log);
    w->AddInputBot(std::make_unique<testkit::ScriptedObject>(log, "grid"));
    log.clear();
    w->Activate();
    w->Activate();
    // The second Activate adds nothing. Widgets load first, the input bots then get message 50,
    // and the window's own hook runs last, when both are ready. Deactivation keeps the same order
    // with message 51.
    EXPECT_EQ(log, (EventLog{"1:load", "grid:50", "W:activate"}));
    log.clear();
    w->Deactivate();
    EXPECT_EQ(log, (EventLog{"1:unload", "grid:51", "W:deactivate"}));
    EXPECT_FALSE(w->IsActivated());
}

TEST(WindowInput, HandlersDifferByDirection) {
    testkit::InputScope input;
    EventLog log;
    auto w = LoadTestWindow(Description("_typeOpen=\"SH_MOMENTAL\"",
                                        "<sounds><item id=\"1\" "
                                        "sound=\"click\"/></sounds>"),
                            &log);
    w->WatchObservers();
    GuiProbe* clicked = AddProbe(*w, 1, &log);
    GuiProbe* silent = AddProbe(*w, 2, &log);
    w->AddInputBot(std::make_unique<testkit::ScriptedObject>(log, "grid"));
    w->Show(false);
    // Even a momental show is in transition until its frames have run, and input is refused with a
    // different value for each direction.
    EXPECT_EQ(w->OnMouseDown(1), kResultNotRunning);
    EXPECT_EQ(w->OnMouseUp(1), nullptr);
    Frames(*w, 2);
    log.clear();

    clicked->downCode = GUI_EVENT_CLICK;
    const intptr_t pressed = w->OnMouseDown(1);
    EXPECT_EQ(pressed, reinterpret_cast<intptr_t>(&clicked->event));
    // The first widget that answers ends the walk, so probe 2 is not asked. The bots get the
    // message after the widgets.
    EXPECT_EQ(log, (EventLog{"1:down", "grid:47", "W:button 1"})) << "no sound, no observer";
    EXPECT_EQ(w->LastEvent(), &clicked->event);
    log.clear();

    clicked->upCode = GUI_EVENT_CLICK;
    // The argument 2 differs from the probe's id on purpose of the check: sound, hook and click
    // observer all go by widget 1.
    w->OnMouseUp(2);
    EXPECT_EQ(log,
              (EventLog{"1:up", "grid:48", "W:obs sound 'click'", "W:button 1", "W:obs click 1"}));
    log.clear();

    clicked->upCode = testkit::GuiProbe::kSilent;
    silent->upCode = GUI_EVENT_CLICK;
    w->OnMouseUp(1);
    EXPECT_EQ(
        log, (EventLog{"1:up", "2:up", "grid:48", "W:obs sound ''", "W:button 2", "W:obs click 2"}))
        << "a widget without a sound still asks for one";
    log.clear();

    // Only a click leads to the sound, the hook and the click observer. Another code is still
    // returned to the caller.
    silent->upCode = GUI_EVENT_PRESS;
    EXPECT_EQ(w->OnMouseUp(1), &silent->event) << "any code comes back";
    EXPECT_EQ(log, (EventLog{"1:up", "2:up", "grid:48"}));
    log.clear();

    w->OnMouseMove();
    EXPECT_EQ(log, (EventLog{"grid:49", "1:move", "2:move"})) << "the bots hear a move first";
}

TEST(WindowUpdate, SecondsDropTheExcess) {
    EventLog log;
    auto w = LoadTestWindow(Description(""), &log);
    Frames(*w, 1, 0.9f);
    EXPECT_FLOAT_EQ(w->SecondAccumulator(), 0.9f);
    log.clear();
    // 0.9 + 0.5 makes 1.4 s: the second is reported once and the accumulator returns to 0, not to
    // 0.4.
    Frames(*w, 1, 0.5f);
    EXPECT_EQ(log, (EventLog{"W:update", "W:second"}));
    EXPECT_FLOAT_EQ(w->SecondAccumulator(), 0.0f);
}

TEST(WindowUpdate, BotScriptsRestartAtEveryShow) {
    auto w = LoadTestWindow(
        Description("_typeOpen=\"SH_MOMENTAL\" _typeClose=\"SH_MOMENTAL\"",
                    "<bots>"
                    "<b><p key=\"type\" value=\"move\"/><p key=\"gui\" value=\"1\"/>"
                    "<p key=\"time\" value=\"1\"/><p key=\"position_begin\" value=\"0 0 0\"/>"
                    "<p key=\"position_end\" value=\"100 0 0\"/></b>"
                    // Not an image: no animation to play.
                    "<b><p key=\"type\" value=\"animation\"/><p key=\"gui\" value=\"1\"/></b>"
                    "<b><p key=\"type\" value=\"hide\"/><p key=\"gui\" value=\"1|9|x\"/></b>"
                    "<b><p key=\"type\" value=\"jump\"/><p key=\"gui\" value=\"1\"/></b>"
                    "</bots>"));
    GuiProbe* probe = AddProbe(*w, 1, nullptr);
    w->Show(false);
    // The list 1|9|x yields one script, as only 1 matches a widget. The animation needs an image
    // and jump is no known type, so neither adds one.
    EXPECT_EQ(w->Scripts().Count(), 2u) << "the move and one hide";
    Frames(*w, 5);
    EXPECT_NEAR(probe->transform.posX, 50.0f, 10.0f);
    w->Hide(false);
    Frames(*w, 2);
    w->Show(false);
    // The scripts are replaced and not added to, or the count would grow with every show.
    EXPECT_EQ(w->Scripts().Count(), 2u);
    EXPECT_FLOAT_EQ(probe->transform.posX, 0.0f) << "started again";
}

TEST(WindowInputBots, ABorrowedBotOutlivesTheWindow) {
    EventLog log;
    // Declared after the log it writes to and outside the window's block, so it outlives the
    // window. The log is checked while it still exists, so a ~grid entry could only come from the
    // window deleting what it had borrowed.
    testkit::ScriptedObject grid(log, "grid");
    {
        auto w = LoadTestWindow(Description(""));
        w->AddBorrowedInputBot(&grid);
        w->AddInputBot(std::make_unique<testkit::ScriptedObject>(log, "owned"));
    }
    EXPECT_EQ(log, (EventLog{"~owned"}));
}
