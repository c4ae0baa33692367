#pragma once

// A seeded random player for soak runs. Each rendered frame it is shown what the screen
// offers (SoakView) and pushes the events of its current action, choosing a new action when
// the last one is done: mostly clicks on the live buttons and grid items of the windows that
// take input (those it pressed least, more often), then random points, drags, keys with their
// text, pointer wandering and short losses of focus; in a level, mostly strokes on the board,
// most of them a solver's, so that levels get won. The same seed over the same views gives the
// same events.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace soak {

// What the player may press: a point inside it, with the half size to scatter over, and a
// name that stays the same from frame to frame (the player prefers what it pressed least).
struct SoakTarget {
    float x = 0.0f;
    float y = 0.0f;
    float halfWidth = 0.0f;
    float halfHeight = 0.0f;
    std::string name;
};

// The running level's board, in screen pixels, with what its cells are, row by row.
struct SoakBoard {
    enum Cell : uint8_t { kFilled, kEmpty, kOpened };
    float originX = 0.0f;
    float originY = 0.0f;
    float cellWidth = 0.0f;
    float cellHeight = 0.0f;
    int32_t columns = 0;
    int32_t rows = 0;
    std::vector<Cell> cells;
    bool leftFills = true;  // the left button opens with the fill tool (the right with the other)
};

struct SoakView {
    bool loading = false;
    // Only these targets may be pressed, and nothing else done (a question whose other
    // answer would end the game).
    bool guarded = false;
    std::vector<SoakTarget> targets;
    std::optional<SoakBoard> board;
};

// One input event of the player's devices.
struct SoakEvent {
    enum Kind { kMove, kButton, kKey, kFocus } kind = kMove;
    int32_t x = 0;
    int32_t y = 0;
    int32_t button = 1;  // 1 left, 2 right
    bool down = false;   // a press; a gained focus
    int32_t key = 0;     // an SDL key code
    std::string text;    // what a pressed key types
};

class SoakPlayer {
public:
    using Sink = std::function<void(const SoakEvent&)>;

    SoakPlayer(uint64_t seed, Sink sink);

    // One rendered frame: this frame's events of the action under way, and a new action when
    // none is.
    void Frame(const SoakView& view);
    int64_t Frames() const { return frame_; }
    // How many actions of each kind were started ("target click", "board drag" ...).
    const std::map<std::string, int64_t>& Actions() const { return actions_; }

private:
    struct Step {
        int64_t frame;
        SoakEvent event;
    };

    void Choose(const SoakView& view);
    // What is held is let go at once and the rest of the action dropped: when loading ends
    // (so that the play after it follows from the seed whatever loading took) and when a guard
    // comes up (so that no press meant for another screen lands on it).
    void Interrupt();
    void Send(const SoakEvent& event);
    void ClickTarget(const SoakView& view);
    // Mostly one pressed less often than others.
    const SoakTarget& PickTarget(const std::vector<SoakTarget>& targets);
    void ClickAt(int32_t x, int32_t y);
    void BoardDrag(const SoakBoard& board);
    // A stroke a solver would make: over unopened cells of one kind with the right tool.
    bool SolvingStroke(const SoakBoard& board);
    void Stroke(const SoakBoard& board, int32_t button, int32_t column, int32_t row,
                int32_t toColumn, int32_t toRow);
    void Drag(int32_t x, int32_t y);
    void PressKey();
    void LoseFocus();
    void Wander();
    void Idle(int64_t frames);

    // Steps are queued at frames counted from the last queued one.
    void After(int64_t frames, SoakEvent event);
    void Move(int64_t frames, int32_t x, int32_t y);
    void Button(int64_t frames, int32_t button, bool down, int32_t x, int32_t y);
    void Count(const std::string& action) { ++actions_[action]; }

    uint64_t Below(uint64_t n) { return n == 0 ? 0 : (*rng_)() % n; }
    int32_t Between(int32_t low, int32_t high) {
        return low + static_cast<int32_t>(Below(static_cast<uint64_t>(high - low + 1)));
    }
    int32_t Scatter(float centre, float half);

    std::mt19937_64 playRng_;
    std::mt19937_64 loadingRng_;
    std::mt19937_64* rng_ = &loadingRng_;
    Sink sink_;
    bool loading_ = true;
    bool guarded_ = false;
    // The releases of buttons and keys held down, and the focus lost, by what they undo.
    std::map<int64_t, SoakEvent> held_;
    std::deque<Step> steps_;
    int64_t frame_ = 0;
    int64_t lastQueued_ = 0;
    std::map<std::string, int64_t> actions_;
    std::map<std::string, int64_t> pressed_;  // presses by target name
};

}  // namespace soak
