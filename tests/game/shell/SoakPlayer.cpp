/*
 * Plays the part of a random user by turning seeded random choices into input events. Frame is
 * called once per frame with a view of what is on screen; when the queue is empty and the last
 * pause is over, Choose picks an action, which queues its events with frame numbers through After.
 * Due events go through Send to the sink, and Send remembers what is held down. Interrupt uses
 * that memory to let everything go when loading ends or a guarded view begins. Delays add up on
 * lastQueued_, so the queue stays in frame order.
 */
#include "tests/game/shell/SoakPlayer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace soak {

namespace {

constexpr int32_t kScreenWidth = 1024;
constexpr int32_t kScreenHeight = 768;

// Keys a player might press, with the text they type (none for the others).
struct Key {
    int32_t code;
    const char* text;
};
constexpr Key kKeys[] = {
    {SDLK_ESCAPE, ""},    {SDLK_RETURN, ""},    {SDLK_LEFT, ""},
    {SDLK_RIGHT, ""},     {SDLK_UP, ""},        {SDLK_DOWN, ""},
    {SDLK_BACKSPACE, ""}, {SDLK_DELETE, ""},    {SDLK_TAB, ""},
    {SDLK_SPACE, " "},    {SDLK_F1, ""},        {SDLK_HOME, ""},
    {SDLK_e, "\xC3\xA9"}, {SDLK_f, "\xD0\xB6"}, {SDLK_4, "\xE2\x82\xAC"},
};
constexpr const char* kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";

SoakEvent MoveEvent(int32_t x, int32_t y) {
    SoakEvent event;
    event.kind = SoakEvent::kMove;
    event.x = x;
    event.y = y;
    return event;
}

int32_t ClampX(int32_t x) {
    return std::clamp(x, 0, kScreenWidth - 1);
}
int32_t ClampY(int32_t y) {
    return std::clamp(y, 0, kScreenHeight - 1);
}

}  // namespace

// Two generators with different seeds come from the one seed. Frame moves rng_ to playRng_ when
// loading ends, so draws taken from loadingRng_ before that do not shift the choices made in play,
// however many frames loading took.
SoakPlayer::SoakPlayer(uint64_t seed, Sink sink)
    : playRng_(seed), loadingRng_(seed ^ 0x9E3779B97F4A7C15ull), sink_(std::move(sink)) {}

void SoakPlayer::Frame(const SoakView& view) {
    ++frame_;
    if (loading_ && !view.loading) {
        loading_ = false;
        rng_ = &playRng_;
        Interrupt();
    }
    // Only the change into a guarded view interrupts. While it stays guarded, the clicks queued
    // for it are allowed to finish.
    if (view.guarded && !guarded_) Interrupt();
    guarded_ = view.guarded;
    // The queue can be empty while a pause queued by Idle is still running, so the frame is
    // checked as well.
    if (steps_.empty() && frame_ >= lastQueued_) {
        lastQueued_ = frame_;
        Choose(view);
    }
    while (!steps_.empty() && steps_.front().frame <= frame_) {
        Send(steps_.front().event);
        steps_.pop_front();
    }
}

void SoakPlayer::Interrupt() {
    steps_.clear();
    // Without this reset the next action would still wait for the frames of the steps just
    // dropped.
    lastQueued_ = frame_;
    // Send erases from held_ as each undo goes out, so the loop runs over a copy.
    const std::map<int64_t, SoakEvent> held = held_;
    for (const auto& [what, undo] : held) Send(undo);
}

void SoakPlayer::Send(const SoakEvent& event) {
    // Buttons by number, keys above them, the focus as -1.
    const int64_t what = event.kind == SoakEvent::kButton  ? event.button
                         : event.kind == SoakEvent::kKey   ? 16 + int64_t{event.key}
                         : event.kind == SoakEvent::kFocus ? -1
                                                           : 0;
    if (what != 0) {
        // For the focus, the state to be undone is its loss, so down counts the other way round.
        // Plain moves have the number 0 and are not tracked.
        const bool holds = event.kind == SoakEvent::kFocus ? !event.down : event.down;
        if (holds) {
            SoakEvent undo = event;
            undo.down = !event.down;
            undo.text.clear();
            held_[what] = undo;
        } else {
            held_.erase(what);
        }
    }
    sink_(event);
}

void SoakPlayer::Choose(const SoakView& view) {
    if (view.guarded) {
        // A guarded view gets nothing but clicks on its targets, or a wait until there are some.
        if (view.targets.empty()) return Idle(Between(1, 10));
        return ClickTarget(view);
    }
    if (view.loading) {
        const uint64_t roll = Below(10);
        if (roll < 3) return ClickAt(Between(0, kScreenWidth - 1), Between(0, kScreenHeight - 1));
        if (roll < 5) return PressKey();
        return Idle(Between(5, 60));
    }
    // In a level most actions are strokes on the board, most of them a solver's.
    const uint64_t roll = Below(100);
    // The other actions share what the board leaves over. With a board, 55 of 100 remain and the
    // integer limits are 45, 69, 75, 83, 87, 94, 95 and 98; a roll of 70 is then a random click.
    // Without one, the limits are 45, 55, 70, 77, 90, 92 and 97.
    const uint64_t boardShare = view.board ? 45 : 0;
    if (roll < boardShare) {
        // SolvingStroke returns false before queuing anything, so the drag can take its place.
        if (Below(10) < 3 || !SolvingStroke(*view.board)) BoardDrag(*view.board);
    } else if (roll < boardShare + (100 - boardShare) * 45 / 100) {
        if (view.targets.empty()) return Idle(Between(1, 10));
        ClickTarget(view);
    } else if (roll < boardShare + (100 - boardShare) * 55 / 100) {
        ClickAt(Between(0, kScreenWidth - 1), Between(0, kScreenHeight - 1));
    } else if (roll < boardShare + (100 - boardShare) * 70 / 100) {
        if (!view.targets.empty()) {
            const SoakTarget& from = view.targets[Below(view.targets.size())];
            Drag(Scatter(from.x, from.halfWidth), Scatter(from.y, from.halfHeight));
        } else {
            Drag(Between(0, kScreenWidth - 1), Between(0, kScreenHeight - 1));
        }
    } else if (roll < boardShare + (100 - boardShare) * 77 / 100) {
        Drag(Between(0, kScreenWidth - 1), Between(0, kScreenHeight - 1));
    } else if (roll < boardShare + (100 - boardShare) * 90 / 100) {
        PressKey();
    } else if (roll < boardShare + (100 - boardShare) * 92 / 100) {
        LoseFocus();
    } else if (roll < boardShare + (100 - boardShare) * 97 / 100) {
        Wander();
    } else {
        Idle(Between(1, 40));
    }
    // A short pause between actions, so that transitions get to run.
    Idle(Between(0, 6));
}

int32_t SoakPlayer::Scatter(float centre, float half) {
    // Only the inner 60 percent of the target is used: a half width of 20 gives offsets from -12
    // to 12, and a size of 0 gives the centre.
    const int32_t spread = std::max(0, static_cast<int32_t>(half * 0.6f));
    return static_cast<int32_t>(std::lround(centre)) + Between(-spread, spread);
}

const SoakTarget& SoakPlayer::PickTarget(const std::vector<SoakTarget>& targets) {
    // One pick in four ignores the press counts. The list must not be empty, which the callers
    // check.
    if (Below(4) == 0) return targets[Below(targets.size())];
    // Weights 1 / (1 + presses), drawn in whole millionths.
    std::vector<uint64_t> weights;
    uint64_t total = 0;
    for (const SoakTarget& target : targets) {
        const auto it = pressed_.find(target.name);
        const int64_t presses = it == pressed_.end() ? 0 : it->second;
        weights.push_back(1000000 / static_cast<uint64_t>(1 + presses));
        total += weights.back();
    }
    // Targets pressed 0, 1 and 3 times weigh 1000000, 500000 and 250000. A roll of 1200000 passes
    // the first, leaves 200000 and falls on the second.
    uint64_t roll = Below(total);
    for (size_t i = 0; i < targets.size(); ++i) {
        if (roll < weights[i]) return targets[i];
        roll -= weights[i];
    }
    return targets.back();
}

void SoakPlayer::ClickTarget(const SoakView& view) {
    Count("target click");
    const SoakTarget& target = PickTarget(view.targets);
    // Counted by name, so the tally carries over to later views that list the target again.
    ++pressed_[target.name];
    const int32_t x = ClampX(Scatter(target.x, target.halfWidth));
    const int32_t y = ClampY(Scatter(target.y, target.halfHeight));
    const int32_t button = Below(10) == 0 ? 2 : 1;
    Move(0, x, y);
    Button(1, button, true, x, y);
    // The release comes at least one frame after the press, unlike in ClickAt, where both can fall
    // in the same frame.
    Button(Between(1, 4), button, false, x, y);
}

void SoakPlayer::ClickAt(int32_t x, int32_t y) {
    Count("random click");
    // Left, right, now and then the middle button; some pressed and let go in one frame.
    const uint64_t pick = Below(12);
    const int32_t button = pick < 3 ? 2 : pick == 3 ? 4 : 1;
    Move(0, x, y);
    Button(Between(0, 2), button, true, x, y);
    Button(Between(0, 6), button, false, x, y);
}

void SoakPlayer::BoardDrag(const SoakBoard& board) {
    Count("board drag");
    const int32_t button = Below(6) == 0 ? 2 : 1;
    int32_t column = Between(0, std::max(0, board.columns - 1));
    int32_t row = Between(0, std::max(0, board.rows - 1));
    // Gives the middle of a cell: with an origin of 100 and a cell width of 30, column 2 lies at
    // 100 + 2.5 * 30 = 175.
    const auto cellX = [&](int32_t c) {
        return static_cast<int32_t>(board.originX +
                                    (static_cast<float>(c) + 0.5f) * board.cellWidth);
    };
    const auto cellY = [&](int32_t r) {
        return static_cast<int32_t>(board.originY +
                                    (static_cast<float>(r) + 0.5f) * board.cellHeight);
    };
    Move(0, cellX(column), cellY(row));
    Button(1, button, true, cellX(column), cellY(row));
    // Along a row or a column, now and then off the line or past the board's edge.
    const bool alongRow = Below(2) == 0;
    const int32_t direction = Below(2) == 0 ? 1 : -1;
    const int32_t length = Between(0, std::max(board.columns, board.rows));
    // Now and then the other button joins in on the way (both buttons reset a selection).
    const int32_t chordAt = Below(6) == 0 ? Between(0, length) : -1;
    for (int32_t i = 0; i < length; ++i) {
        if (i == chordAt) {
            const int32_t other = button == 1 ? 2 : 1;
            Button(1, other, true, ClampX(cellX(column)), ClampY(cellY(row)));
            Button(Between(0, 3), other, false, ClampX(cellX(column)), ClampY(cellY(row)));
        }
        if (alongRow)
            column += direction;
        else
            row += direction;
        // The sideways slip changes the row or column itself, so the rest of the drag carries on
        // along the new line. Positions are clamped to the screen but not to the board.
        if (Below(12) == 0) (alongRow ? row : column) += Below(2) == 0 ? 1 : -1;
        Move(Between(1, 2), ClampX(cellX(column)), ClampY(cellY(row)));
    }
    Button(Between(1, 3), button, false, ClampX(cellX(column)), ClampY(cellY(row)));
}

bool SoakPlayer::SolvingStroke(const SoakBoard& board) {
    const auto at = [&](int32_t c, int32_t r) {
        return board.cells[static_cast<size_t>(r * board.columns + c)];
    };
    // This check must come before the first use of at, which indexes cells without a bounds check.
    if (board.columns <= 0 || board.rows <= 0 ||
        board.cells.size() != static_cast<size_t>(board.columns * board.rows))
        return false;
    std::vector<int32_t> unopened;
    for (int32_t i = 0; i < board.columns * board.rows; ++i)
        if (board.cells[static_cast<size_t>(i)] != SoakBoard::kOpened) unopened.push_back(i);
    if (unopened.empty()) return false;
    Count("solving stroke");
    const int32_t start = unopened[Below(unopened.size())];
    // Cells are stored row by row: with 5 columns, index 13 is column 3 of row 2.
    const int32_t column = start % board.columns, row = start / board.columns;
    const SoakBoard::Cell kind = at(column, row);
    // As far along the row or the column as the cells stay of the kind and unopened.
    const bool alongRow = Below(2) == 0;
    // The run grows only to the right or downwards from the start, so unopened cells before it are
    // left for other strokes.
    int32_t end = alongRow ? column : row;
    const int32_t limit = alongRow ? board.columns : board.rows;
    while (end + 1 < limit && (alongRow ? at(end + 1, row) : at(column, end + 1)) == kind) ++end;
    const bool fill = kind == SoakBoard::kFilled;
    // The left button is used for a filled cell when the left fills, and for any other kind when
    // it does not; otherwise it is the right one.
    const int32_t button = fill == board.leftFills ? 1 : 2;
    Stroke(board, button, column, row, alongRow ? end : column, alongRow ? row : end);
    return true;
}

void SoakPlayer::Stroke(const SoakBoard& board, int32_t button, int32_t column, int32_t row,
                        int32_t toColumn, int32_t toRow) {
    const auto x = [&](int32_t c) {
        return static_cast<int32_t>(board.originX +
                                    (static_cast<float>(c) + 0.5f) * board.cellWidth);
    };
    const auto y = [&](int32_t r) {
        return static_cast<int32_t>(board.originY +
                                    (static_cast<float>(r) + 0.5f) * board.cellHeight);
    };
    Move(0, x(column), y(row));
    Button(1, button, true, x(column), y(row));
    while (column != toColumn || row != toRow) {
        // Each axis moves one cell per pass towards its end and then stays, so going from column 1
        // to column 4 in one row takes three moves.
        column += column < toColumn ? 1 : column > toColumn ? -1 : 0;
        row += row < toRow ? 1 : row > toRow ? -1 : 0;
        Move(1, x(column), y(row));
    }
    Button(Between(1, 2), button, false, x(column), y(row));
}

void SoakPlayer::Drag(int32_t x, int32_t y) {
    Count("drag");
    const int32_t button = Below(8) == 0 ? 2 : 1;
    x = ClampX(x);
    y = ClampY(y);
    Move(0, x, y);
    Button(1, button, true, x, y);
    // The same offset is added at every step, so the drag runs straight until clamping makes it
    // slide along a screen edge.
    const int32_t dx = Between(-60, 60), dy = Between(-40, 40);
    const int32_t steps = Between(2, 14);
    for (int32_t i = 0; i < steps; ++i) {
        x = ClampX(x + dx);
        y = ClampY(y + dy);
        Move(1, x, y);
    }
    Button(Between(0, 3), button, false, x, y);
}

void SoakPlayer::PressKey() {
    Count("key");
    SoakEvent press;
    press.kind = SoakEvent::kKey;
    press.down = true;
    // The table holds 15 keys, so 15 picks in 55 come from it and the other 40 type a letter or
    // digit.
    const uint64_t pick = Below(std::size(kKeys) + 40);
    if (pick < std::size(kKeys)) {
        press.key = kKeys[pick].code;
        press.text = kKeys[pick].text;
    } else {
        const char letter = kLetters[Below(std::char_traits<char>::length(kLetters))];
        press.key = letter;
        const bool capital = letter >= 'a' && letter <= 'z' && Below(5) == 0;
        // A capital changes only the text; the key code stays that of the lowercase letter, as in
        // SDL.
        press.text = std::string(1, capital ? static_cast<char>(letter - 'a' + 'A') : letter);
    }
    SoakEvent release = press;
    release.down = false;
    release.text.clear();
    After(0, press);
    After(Between(1, 3), release);
}

void SoakPlayer::LoseFocus() {
    Count("focus change");
    SoakEvent focus;
    focus.kind = SoakEvent::kFocus;
    focus.down = false;
    After(0, focus);
    // After took its own copy of the loss, so the same event can be reused for the return. An
    // Interrupt in between drops that queued return and sends the undo instead.
    focus.down = true;
    After(Between(2, 90), focus);
}

void SoakPlayer::Wander() {
    Count("pointer moves");
    const int32_t moves = Between(1, 6);
    for (int32_t i = 0; i < moves; ++i)
        Move(i == 0 ? 0 : Between(1, 4), Between(0, kScreenWidth - 1),
             Between(0, kScreenHeight - 1));
}

void SoakPlayer::Idle(int64_t frames) {
    // Moves the end of the plan without queuing an event. If the plan ended at frame 98 and it is
    // now 100, idling for 5 lets the next action start at 105.
    lastQueued_ = std::max(lastQueued_, frame_) + frames;
}

void SoakPlayer::After(int64_t frames, SoakEvent event) {
    // The delay counts from the previously queued step, not from now: delays of 0, 1 and 3 queued
    // at frame 200 with nothing pending fall on 200, 201 and 204. Delays must not be negative,
    // because Frame stops at the first step that is not yet due.
    lastQueued_ = std::max(lastQueued_, frame_) + frames;
    steps_.push_back({lastQueued_, std::move(event)});
}

void SoakPlayer::Move(int64_t frames, int32_t x, int32_t y) {
    After(frames, MoveEvent(x, y));
}

void SoakPlayer::Button(int64_t frames, int32_t button, bool down, int32_t x, int32_t y) {
    SoakEvent event = MoveEvent(x, y);
    event.kind = SoakEvent::kButton;
    event.button = button;
    event.down = down;
    After(frames, event);
}

}  // namespace soak
