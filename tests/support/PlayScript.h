#pragma once

// A player's session over a whole run of the game, one step after another, played one frame
// at a time from a LoopHook's `afterRender`:
//
//   testkit::PlayScript play([&] { return &windows; });
//   play.WaitAtRest("Title").Capture("title").Click("Title", 1).WaitAtRest("Packs").Close();
//   testkit::LoopHook hook({.loopStart = {}, .afterRender = [&] { play.Frame(); }});
//   EXPECT_EQ(AppMain(0), 100500);
//   EXPECT_TRUE(play.Succeeded()) << play.Failure();
//
// Positions are read from the live window manager (a widget's world position, a paged grid's
// item); acting only ever goes through the player's devices (SdlInput), one event a frame, so
// the engine sees a move, then a press, then a release in passes of their own. A step that
// does not come to pass in its time fails the script, which then closes the window so the run
// ends; the failure names the step and the windows on screen.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/GlTestFixture.h"

namespace ZAR {
class ZCPages;
class ZCWindow;
class ZCWindowManager;
}  // namespace ZAR

namespace testkit {

struct ScreenPoint {
    int32_t x = 0;
    int32_t y = 0;
};

class PlayScript {
public:
    using WindowsSource = std::function<ZAR::ZCWindowManager*()>;
    using Condition = std::function<bool()>;
    // A place to act on; none while it cannot be had yet (the step waits).
    using Place = std::function<std::optional<ScreenPoint>()>;
    using Path = std::function<std::optional<std::vector<ScreenPoint>>()>;

    static constexpr double kWaitSeconds = 10.0;

    explicit PlayScript(WindowsSource windows);

    // -- steps, in the order they are added --
    // Waits until the condition holds.
    PlayScript& WaitFor(std::string what, Condition condition, double seconds = kWaitSeconds);
    // Waits until the window is shown and still, and every other shown window is still too.
    PlayScript& WaitAtRest(std::string window, double seconds = kWaitSeconds);
    // Lets frames pass (animations that have no end the windows report).
    PlayScript& Pause(double seconds);
    // Moves onto the widget of the window at rest, presses and releases there.
    PlayScript& Click(std::string window, int32_t widgetId, int32_t button = 1);
    // The same on an item of the window's paged grid (its index among all items).
    PlayScript& ClickItem(std::string window, size_t item, int32_t button = 1);
    PlayScript& ClickAt(std::string what, Place place, int32_t button = 1);
    // The pointer moved there (out of the way of a picture, say).
    PlayScript& MoveTo(ScreenPoint point);
    // Presses at the first point, moves through the others, releases at the last.
    PlayScript& Drag(std::string what, Path path, int32_t button = 1);
    // Drags a simple slider's knob of the window to a value from 0 to 1.
    PlayScript& DragSlider(std::string window, int32_t widgetId, float value);
    // A key pressed and released, `count` times.
    PlayScript& Key(int32_t sdlKey, int count = 1);
    // Each character as the key that types it (ASCII letters, digits and blanks).
    PlayScript& Type(const std::string& text);
    // The frame as the player sees it, kept for WritePictures (writing takes longer than a
    // frame, and the game runs on the clock).
    PlayScript& Capture(std::string name);
    // Something done or checked by the test at that moment.
    PlayScript& Do(std::string what, std::function<void()> action);
    // A step that runs every frame until it reports that it is done: a player who decides by
    // what the screen shows. Steps it adds while it runs come right after it, so it can queue
    // the actions it chose and then itself again.
    PlayScript& Repeat(std::string what, std::function<bool()> frame,
                       double seconds = kWaitSeconds);
    // The window's close button; the script ends with it.
    PlayScript& Close();

    // -- running --
    // One frame: the current step goes on; a failed or finished script asks for the close
    // once.
    void Frame();
    bool Finished() const { return next_ >= steps_.size(); }
    bool Succeeded() const { return Finished() && failure_.empty(); }
    const std::string& Failure() const { return failure_; }
    // The frames captured so far, each as test-output/<name>.png.
    void WritePictures();
    // Ends the script as failed (a step that finds the screen not as it should be).
    void Fail(const std::string& why);
    // Each finished step with the seconds since the script's first frame.
    const std::vector<std::string>& Log() const { return log_; }
    double Seconds() const;

    ZAR::ZCWindowManager* Windows() const { return windows_(); }

    // -- what the player sees, from the live window manager --
    // The active window of that name, shown, not moving, not hiding.
    static bool IsAtRest(const ZAR::ZCWindow* window);
    // Every active window still.
    static bool ScreenAtRest(const ZAR::ZCWindowManager& windows);
    ZAR::ZCWindow* ActiveWindow(const std::string& name) const;
    // The widget's centre (the widgets are centred on their positions), when the screen is at
    // rest (a click on a moving screen is lost) and the widget and its parents are visible and
    // enabled.
    std::optional<ScreenPoint> WidgetCentre(const std::string& window, int32_t widgetId) const;
    // The paged grid among the window's input bots.
    static ZAR::ZCPages* GridOf(const ZAR::ZCWindow& window);
    // The centre of an item of the grid's current page, when the screen is at rest.
    std::optional<ScreenPoint> ItemCentre(const std::string& window, size_t item) const;
    // The names of the active windows, top first, with their states.
    std::string DescribeScreen() const;

private:
    struct Step {
        std::string what;
        // Called once a frame with the frames since the step began; true when done.
        std::function<bool(int tick)> run;
        double seconds;
    };

    PlayScript& Add(std::string what, std::function<bool(int)> run, double seconds);
    // Moves to the place, then presses and releases there, a frame apart (a drag of one point).
    PlayScript& Press(std::string what, Place place, int32_t button);

    WindowsSource windows_;
    std::vector<Step> steps_;
    // What the running step adds, put after it once it has run.
    std::vector<Step> inserted_;
    bool running_ = false;
    size_t next_ = 0;
    int tick_ = 0;
    std::chrono::steady_clock::time_point scriptStart_{};
    std::chrono::steady_clock::time_point stepStart_{};
    bool started_ = false;
    bool closeAsked_ = false;
    std::string failure_;
    std::vector<std::string> log_;
    std::vector<std::pair<std::string, FrameImage>> pictures_;
};

}  // namespace testkit
