/*
 * Plays a scripted user session against the running engine. The builder methods only queue steps;
 * each call of Frame runs the current step once with its tick, 0 the first time, until the step
 * returns true or outlasts its time limit. Steps look up windows and widgets when they run, not
 * when they are queued, and act by pushing input events, so a script can name windows that do not
 * exist yet. A failure records what was on screen, drops the remaining steps and asks the window
 * to close.
 */
#include "tests/support/PlayScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>

#include "engine/core/Instances.h"
#include "engine/gui/ZCPages.h"
#include "engine/gui/ZCPagesItem.h"
#include "engine/gui/ZCWindow.h"
#include "engine/gui/ZCWindowManager.h"
#include "engine/gui/ZC_GUI_OBJECT.h"
#include "engine/gui/ZC_GUI_SCENE.h"
#include "engine/gui/ZC_GUI_SIMPLE_SLIDER.h"
#include "tests/support/GlTestFixture.h"
#include "tests/support/SdlInput.h"

namespace testkit {

namespace {

// Rounds to the nearest pixel, halves away from zero: 10.5 becomes 11, where a plain cast would
// give 10.
ScreenPoint PointAt(float x, float y) {
    return {static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y))};
}

// Uses the world position, since a widget's own transform is relative to its parent and events
// need screen coordinates.
ScreenPoint WorldPoint(const ZAR::ZS_TRANSFORM3& transform) {
    const ZAR::ZS_TRANSFORM3 world = transform.GetWorld();
    return PointAt(world.posX, world.posY);
}

// A hidden or disabled ancestor rules out the widget too, so the whole chain of parents is
// checked. Null gives true, so callers must test for it first.
bool ShownAndEnabled(const ZAR::ZC_GUI_OBJECT* widget) {
    for (; widget; widget = widget->Parent())
        if (!widget->visible || !widget->enabled) return false;
    return true;
}

}  // namespace

PlayScript::PlayScript(WindowsSource windows) : windows_(std::move(windows)) {}

// ---- steps ----

PlayScript& PlayScript::Add(std::string what, std::function<bool(int)> run, double seconds) {
    (running_ ? inserted_ : steps_).push_back({std::move(what), std::move(run), seconds});
    return *this;
}

// The condition is asked once a frame from the first tick on, so one that already holds takes a
// single frame.
PlayScript& PlayScript::WaitFor(std::string what, Condition condition, double seconds) {
    return Add(std::move(what), [condition = std::move(condition)](int) { return condition(); },
               seconds);
}

PlayScript& PlayScript::WaitAtRest(std::string window, double seconds) {
    return WaitFor(
        "\"" + window + "\" at rest",
        [this, window] {
            // Looked up again each frame, because the window may not be active yet; IsAtRest turns
            // a null window into false. The other active windows must have stopped moving as well.
            const ZAR::ZCWindowManager* windows = Windows();
            return windows && IsAtRest(ActiveWindow(window)) && ScreenAtRest(*windows);
        },
        seconds);
}

PlayScript& PlayScript::Pause(double seconds) {
    // The end time is set on tick 0, so the pause counts from the step's start and not from when
    // it was queued. It sits behind a shared pointer because the lambda is not mutable and could
    // not change a plain capture. The step's limit is longer than the pause, so waiting alone does
    // not fail it.
    auto until = std::make_shared<std::chrono::steady_clock::time_point>();
    return Add(
        "a pause of " + std::to_string(seconds) + " s",
        [until, seconds](int tick) {
            const auto now = std::chrono::steady_clock::now();
            if (tick == 0)
                *until = now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                   std::chrono::duration<double>(seconds));
            return now >= *until;
        },
        seconds + kWaitSeconds);
}

PlayScript& PlayScript::Press(std::string what, Place place, int32_t button) {
    // A drag that goes nowhere.
    return Drag(std::move(what),
                [place = std::move(place)]() -> std::optional<std::vector<ScreenPoint>> {
                    // Without a point, Drag asks again next frame, so a click waits for its target
                    // until the step's time runs out. With one point, Drag moves on step 0,
                    // presses on 1, releases on 2 and ends on 3.
                    const std::optional<ScreenPoint> at = place();
                    if (!at) return std::nullopt;
                    return std::vector<ScreenPoint>{*at};
                },
                button);
}

PlayScript& PlayScript::Click(std::string window, int32_t widgetId, int32_t button) {
    return Press("click on widget " + std::to_string(widgetId) + " of \"" + window + "\"",
                 [this, window, widgetId] { return WidgetCentre(window, widgetId); }, button);
}

PlayScript& PlayScript::ClickItem(std::string window, size_t item, int32_t button) {
    return Press("click on item " + std::to_string(item) + " of \"" + window + "\"",
                 [this, window, item] { return ItemCentre(window, item); }, button);
}

PlayScript& PlayScript::ClickAt(std::string what, Place place, int32_t button) {
    return Press(std::move(what), std::move(place), button);
}

PlayScript& PlayScript::MoveTo(ScreenPoint point) {
    return Add(
        "the pointer to " + std::to_string(point.x) + " " + std::to_string(point.y),
        [point](int tick) {
            // The step ends one tick later, so the next one does not start in the frame that
            // pushed the move.
            if (tick == 0) PushPointerMove(point.x, point.y);
            return tick >= 1;
        },
        kWaitSeconds);
}

// Sends at most one event a frame, so that presses and moves do not fall into the same pass. For a
// path of three points, step 0 moves to the first, 1 presses there, 2 and 3 move to the second and
// third, 4 releases at the third and 5 ends.
PlayScript& PlayScript::Drag(std::string what, Path path, int32_t button) {
    struct State {
        std::optional<std::vector<ScreenPoint>> points;
        int first = 0;
    };
    auto state = std::make_shared<State>();
    return Add(
        std::move(what),
        [state, path = std::move(path), button](int tick) {
            // The path is asked for each frame until it gives points and then kept, so a target
            // that moves during the drag is not followed.
            if (!state->points) {
                state->points = path();
                if (!state->points || state->points->empty()) {
                    // An empty path counts as not ready. Without the reset, the next frame would
                    // take it as found and call front() on an empty vector.
                    state->points.reset();
                    return false;
                }
                // Steps count from the frame in which the path was found, since waiting for it may
                // have used up many ticks.
                state->first = tick;
                PushPointerMove(state->points->front().x, state->points->front().y);
                return false;
            }
            const std::vector<ScreenPoint>& points = *state->points;
            const size_t step = static_cast<size_t>(tick - state->first);
            if (step == 1) {
                PushButton(button, true, points.front().x, points.front().y);
            } else if (step >= 2 && step < points.size() + 1) {
                PushPointerMove(points[step - 1].x, points[step - 1].y);
            } else if (step == points.size() + 1) {
                PushButton(button, false, points.back().x, points.back().y);
            }
            return step >= points.size() + 2;
        },
        kWaitSeconds);
}

PlayScript& PlayScript::DragSlider(std::string window, int32_t widgetId, float value) {
    return Drag(
        "the slider " + std::to_string(widgetId) + " of \"" + window + "\" to " +
            std::to_string(value),
        [this, window, widgetId, value]() -> std::optional<std::vector<ScreenPoint>> {
            // Asked only for its checks; the centre itself is not used. Once it succeeds, the
            // window and its root are known to exist, which the lookup below relies on.
            if (!WidgetCentre(window, widgetId)) return std::nullopt;
            auto* slider = dynamic_cast<ZAR::ZC_GUI_SIMPLE_SLIDER*>(
                ActiveWindow(window)->Root()->FindById(widgetId));
            if (!slider || !slider->IsCreated()) return std::nullopt;
            const ZAR::ZS_TRANSFORM3 knob = slider->KnobTransform().GetWorld();
            const ZAR::ZS_TRANSFORM3 track = slider->TrackTransform().GetWorld();
            // The knob's centre travels the track less the knob's width.
            const float to = track.posX - slider->Travel() / 2.0f + value * slider->Travel();
            std::vector<ScreenPoint> points;
            constexpr int kMoves = 6;
            // Seven points, both ends included. The first is the knob's present place, so the
            // press lands on the knob before it is pulled along.
            for (int i = 0; i <= kMoves; ++i)
                points.push_back(PointAt(knob.posX + (to - knob.posX) * float(i) / kMoves,
                                         knob.posY));
            return points;
        });
}

PlayScript& PlayScript::Key(int32_t sdlKey, int count) {
    return Add(
        "key " + std::to_string(sdlKey) + " x" + std::to_string(count),
        [sdlKey, count](int tick) {
            // Even ticks press and odd ones release: a count of 2 sends down, up, down, up on
            // ticks 0 to 3 and ends on tick 4. A count of 0 ends at once.
            if (tick >= 2 * count) return true;
            PushKey(sdlKey, tick % 2 == 0);
            return false;
        },
        kWaitSeconds);
}

PlayScript& PlayScript::Type(const std::string& text) {
    return Add(
        "typing \"" + text + "\"",
        [text](int tick) {
            // Each character takes two ticks: "Ab" presses and releases a on ticks 0 and 1, b on 2
            // and 3, and ends on tick 4. The text goes byte by byte, so only single-byte
            // characters arrive whole.
            const size_t index = static_cast<size_t>(tick / 2);
            if (index >= text.size()) return true;
            const char c = text[index];
            // SDL's key codes for letters are the lower-case ones, while the typed text keeps its
            // case. The unsigned char cast is needed because tolower is undefined for negative
            // values.
            const auto key = static_cast<int32_t>(std::tolower(static_cast<unsigned char>(c)));
            if (tick % 2 == 0)
                PushKey(key, true, std::string(1, c));
            else
                PushKey(key, false);
            return false;
        },
        kWaitSeconds);
}

PlayScript& PlayScript::Capture(std::string name) {
    return Add(
        "picture " + name,
        [this, name](int) {
            // Without a device the step tries again next frame. The picture stays in memory until
            // WritePictures, so writing files does not hold up the running loop.
            if (!ZAR::g_RenderDevice) return false;
            pictures_.push_back({name, ReadFrame(*ZAR::g_RenderDevice)});
            EXPECT_GT(pictures_.back().second.width, 0) << name;
            return true;
        },
        kWaitSeconds);
}

PlayScript& PlayScript::Do(std::string what, std::function<void()> action) {
    return Add(
        std::move(what),
        [action = std::move(action)](int) {
            // The action may queue further steps; Frame places them right after this one.
            action();
            return true;
        },
        kWaitSeconds);
}

PlayScript& PlayScript::Repeat(std::string what, std::function<bool()> frame, double seconds) {
    return Add(std::move(what), [frame = std::move(frame)](int) { return frame(); }, seconds);
}

PlayScript& PlayScript::Close() {
    return Add(
        "the window's close button",
        [this](int) {
            // Noted so that a later Fail does not push a second close event.
            closeAsked_ = true;
            PushClose();
            return true;
        },
        kWaitSeconds);
}

// ---- running ----

void PlayScript::WritePictures() {
    for (const auto& [name, frame] : pictures_)
        EXPECT_FALSE(WriteFramePng(frame, name).empty()) << name;
    // Emptied so that another call does not write the same pictures again.
    pictures_.clear();
}

double PlayScript::Seconds() const {
    if (!started_) return 0.0;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - scriptStart_).count();
}

void PlayScript::Fail(const std::string& why) {
    failure_ = why + "\n  on screen: " + DescribeScreen();
    // Moves past the last step, which drops the rest and makes later calls of Frame return early.
    next_ = steps_.size();
    // The application has to be told to close, or its loop would run on with no script left to end
    // it.
    if (!closeAsked_) {
        closeAsked_ = true;
        PushClose();
    }
}

void PlayScript::Frame() {
    const auto now = std::chrono::steady_clock::now();
    if (!started_) {
        started_ = true;
        scriptStart_ = now;
    }
    if (Finished()) return;
    Step& step = steps_[next_];  // the vector does not change while it runs
    // The time limit counts from the step's own first frame, not from the start of the script.
    if (tick_ == 0) stepStart_ = now;
    // While this is set, Add collects new steps in inserted_. Growing steps_ now could move the
    // very function that is running.
    running_ = true;
    const bool done = step.run(tick_++);
    running_ = false;
    if (Finished()) {  // it failed the script
        // Fail has put next_ at the end of steps_, so an insert at next_ + 1 would be out of
        // range; the added steps are dropped.
        inserted_.clear();
        return;
    }
    // Steps the running one added come right after it, in the order they were added.
    steps_.insert(steps_.begin() + static_cast<std::ptrdiff_t>(next_ + 1), inserted_.begin(),
                  inserted_.end());
    inserted_.clear();
    if (done) {
        // Fetched again by index, because the insert may have moved the vector's storage and left
        // the reference above dangling.
        const Step& finished = steps_[next_];
        char line[64];
        std::snprintf(line, sizeof line, "%7.2f s  ", Seconds());
        log_.push_back(line + finished.what);
        ++next_;
        tick_ = 0;
        return;
    }
    const Step& waiting = steps_[next_];
    // Checked only after the step has run without finishing, so each step gets at least one try
    // and a late success still counts.
    if (std::chrono::duration<double>(now - stepStart_).count() > waiting.seconds)
        Fail("step " + std::to_string(next_ + 1) + " (" + waiting.what +
             ") did not come to pass in " + std::to_string(waiting.seconds) + " s");
}

// ---- the screen ----

bool PlayScript::IsAtRest(const ZAR::ZCWindow* window) {
    return window && window->IsShown() && !window->IsInTransition() && !window->IsHiding();
}

bool PlayScript::ScreenAtRest(const ZAR::ZCWindowManager& windows) {
    // True when no window is active at all, so callers pair it with IsAtRest on the window they
    // want.
    return std::none_of(windows.ActiveWindows().begin(), windows.ActiveWindows().end(),
                        [](const ZAR::ZCWindow* w) { return w->IsInTransition(); });
}

ZAR::ZCWindow* PlayScript::ActiveWindow(const std::string& name) const {
    const ZAR::ZCWindowManager* windows = Windows();
    return windows ? windows->FindActiveWindow(name) : nullptr;
}

std::optional<ScreenPoint> PlayScript::WidgetCentre(const std::string& window,
                                                    int32_t widgetId) const {
    const ZAR::ZCWindow* shown = ActiveWindow(window);
    // The order matters: IsAtRest rejects a null window, and a window that was found means
    // Windows() gave a manager, so it can be dereferenced next.
    if (!IsAtRest(shown) || !ScreenAtRest(*Windows()) || !shown->Root()) return std::nullopt;
    const ZAR::ZC_GUI_OBJECT* widget = shown->Root()->FindById(widgetId);
    if (!widget || !ShownAndEnabled(widget)) return std::nullopt;
    return WorldPoint(widget->transform);
}

// Gives the first grid among the window's input bots, or null; a second grid in the same window is
// not reached.
ZAR::ZCPages* PlayScript::GridOf(const ZAR::ZCWindow& window) {
    const ZAR::ZC_BOT_LIST& bots = window.InputBots();
    for (size_t i = 0; i < bots.Count(); ++i)
        if (auto* grid = dynamic_cast<ZAR::ZCPages*>(bots.ObjectAt(i))) return grid;
    return nullptr;
}

std::optional<ScreenPoint> PlayScript::ItemCentre(const std::string& window, size_t item) const {
    const ZAR::ZCWindow* shown = ActiveWindow(window);
    if (!IsAtRest(shown) || !ScreenAtRest(*Windows())) return std::nullopt;
    ZAR::ZCPages* grid = GridOf(*shown);
    // The PerPage test also keeps the division below from dividing by zero. Pages count from 0:
    // with 6 items a page, item 7 is on page 7 / 6 = 1.
    if (!grid || item >= grid->Items().size() || grid->PerPage() <= 0) return std::nullopt;
    // Only the current page can be clicked, and only once it has stopped sliding.
    if (static_cast<int32_t>(item) / grid->PerPage() != grid->CurrentPage()) return std::nullopt;
    const ZAR::ZCPagesItem* cell = grid->Items()[item];
    // A cell without a scene has no position yet, so the click keeps waiting.
    if (!cell->scene || !cell->scene->root) return std::nullopt;
    return WorldPoint(cell->scene->root->transform);
}

// Builds the screen part of a failure message. One window can carry several marks, as in "menu"
// (moving) (hiding), which shows why a step waiting for rest did not go on.
std::string PlayScript::DescribeScreen() const {
    const ZAR::ZCWindowManager* windows = Windows();
    if (!windows) return "no window manager";
    std::ostringstream text;
    for (const ZAR::ZCWindow* window : windows->ActiveWindows()) {
        text << "\"" << window->name << "\"";
        if (window->IsInTransition()) text << " (moving)";
        if (window->IsHiding()) text << " (hiding)";
        if (!window->IsShown()) text << " (not shown)";
        text << "; ";
    }
    return text.str().empty() ? "no window" : text.str();
}

}  // namespace testkit
