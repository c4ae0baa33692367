// The soak's random player and its memory watch, without a game.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "tests/game/shell/SoakMemory.h"
#include "tests/game/shell/SoakPlayer.h"

namespace {

using soak::SoakEvent;
using soak::SoakPlayer;
using soak::SoakView;

// The events of a run, each with the frame it came in.
struct Sent {
    // Counted from 1, so views[frame - 1] is the view the player was shown when it sent the event.
    int64_t frame;
    SoakEvent event;
};

// Runs a fresh player over the views, one Frame call for each, and returns what its sink received
// in order. When sent is given, the same events also go there with their frame; nothing carries
// over from one call to the next, so two runs can be compared.
std::vector<SoakEvent> Play(uint64_t seed, const std::vector<SoakView>& views,
                            std::vector<Sent>* sent = nullptr) {
    std::vector<SoakEvent> events;
    int64_t frame = 0;
    SoakPlayer player(seed, [&](const SoakEvent& event) {
        events.push_back(event);
        if (sent) sent->push_back({frame, event});
    });
    for (const SoakView& view : views) {
        // Raised before the call because the sink reads this variable by reference while Frame
        // runs: the events of the first view are marked 1, not 0.
        ++frame;
        player.Frame(view);
    }
    return events;
}

SoakView Loading() {
    SoakView view;
    view.loading = true;
    return view;
}

// Three targets that don't overlap, with neither a board nor a guard; each is given as centre,
// half sizes and name, so "a" spans x 60 to 140 and y 80 to 120.
SoakView Menu() {
    SoakView view;
    view.targets = {{100, 100, 40, 20, "a"}, {500, 400, 60, 30, "b"}, {900, 700, 10, 10, "c"}};
    return view;
}

bool SameEvents(const std::vector<SoakEvent>& a, const std::vector<SoakEvent>& b) {
    // Checked first so that the loop can index b by a's size.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].kind != b[i].kind || a[i].x != b[i].x || a[i].y != b[i].y ||
            a[i].button != b[i].button || a[i].down != b[i].down || a[i].key != b[i].key ||
            a[i].text != b[i].text)
            return false;
    return true;
}

std::vector<SoakView> LoadingThenMenu(size_t loadingFrames) {
    std::vector<SoakView> views(loadingFrames, Loading());
    // Growing the vector fills only the new tail, so the loading views stay in front and 2000 menu
    // views follow whatever their number.
    views.resize(loadingFrames + 2000, Menu());
    return views;
}

TEST(SoakPlayer, ASeedReplaysItsEventsWhateverLoadingTook) {
    const std::vector<SoakEvent> first = Play(42, LoadingThenMenu(20));
    EXPECT_TRUE(SameEvents(first, Play(42, LoadingThenMenu(20))));
    EXPECT_FALSE(SameEvents(first, Play(43, LoadingThenMenu(20))));

    // After loading, the same moves come in the same frames, whenever loading ended.
    const auto afterLoading = [](size_t loadingFrames) {
        std::vector<Sent> sent;
        Play(42, LoadingThenMenu(loadingFrames), &sent);
        std::vector<Sent> play;
        const auto end = static_cast<int64_t>(loadingFrames);
        // With 20 loading frames, the first menu frame is 21 and is renumbered 1, which lines up
        // runs of different loading lengths. Only moves are kept: a button or key still held when
        // loading ends is let go then, and such releases depend on where loading stopped.
        for (const Sent& one : sent)
            if (one.frame > end && one.event.kind == SoakEvent::kMove)
                play.push_back({one.frame - end, one.event});
        return play;
    };
    const std::vector<Sent> a = afterLoading(20);
    // Without a fair number of moves the comparison below could pass with next to nothing to
    // compare.
    ASSERT_GT(a.size(), 100u);
    for (const size_t loadingFrames : {21, 33, 47, 58, 170}) {
        const std::vector<Sent> b = afterLoading(loadingFrames);
        // An assertion that stops the test, since the loop below indexes b up to a's size.
        ASSERT_EQ(a.size(), b.size()) << loadingFrames;
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].frame, b[i].frame) << loadingFrames << ": " << i;
            EXPECT_TRUE(SameEvents({a[i].event}, {b[i].event})) << loadingFrames << ": " << i;
        }
    }
}

TEST(SoakPlayer, GetsAroundMostlyByTargetsWithKeysDragsAndFocus) {
    SoakView view = Menu();
    // The board covers x 300 to 600 and y 200 to 500, and target "b" lies inside it. A press there
    // counts both as on a target and as on the board, so the two tallies don't add up to the
    // presses.
    view.board = soak::SoakBoard{300, 200, 30, 30, 10, 10, {}, true};
    const std::vector<SoakEvent> events = Play(7, std::vector<SoakView>(6000, view));
    int onTargets = 0, presses = 0, onBoard = 0, keys = 0, typed = 0, focusLost = 0;
    // A button not seen yet reads as false, that is up, so a release with no press before it fails
    // the pairing check just as two presses in a row do.
    std::map<int32_t, bool> down;  // by button
    for (const SoakEvent& event : events) {
        if (event.kind == SoakEvent::kButton) {
            // Presses and releases pair up.
            EXPECT_NE(down[event.button], event.down) << "button " << event.button;
            down[event.button] = event.down;
            if (!event.down) continue;
            ++presses;
            for (const soak::SoakTarget& t : view.targets)
                if (std::abs(event.x - t.x) <= t.halfWidth &&
                    std::abs(event.y - t.y) <= t.halfHeight)
                    ++onTargets;
            if (event.x > 300 && event.x < 600 && event.y > 200 && event.y < 500) ++onBoard;
        }
        if (event.kind == SoakEvent::kKey && event.down) {
            ++keys;
            if (!event.text.empty()) ++typed;
        }
        if (event.kind == SoakEvent::kFocus && !event.down) ++focusLost;
    }
    ASSERT_GT(presses, 200);
    // Shares are compared in whole numbers: more than 3 in 10 presses on targets and more than 1
    // in 10 on the board. With 201 presses that takes at least 61 and 21.
    EXPECT_GT(onTargets * 10, presses * 3) << onTargets << " of " << presses;
    EXPECT_GT(onBoard * 10, presses) << onBoard << " of " << presses;
    EXPECT_GT(keys, 30);
    EXPECT_GT(typed, keys / 2);
    EXPECT_GT(focusLost, 2);
}

// Most strokes on the board are a solver's: the unopened cells with the tool of their kind, so
// levels get won.
TEST(SoakPlayer, SolvingStrokesOpenCellsWithTheirOwnTool) {
    SoakView view;
    soak::SoakBoard board{300, 200, 30, 30, 10, 10, {}, false};
    // With every other cell opened, the one set below is the only cell left for a solving stroke,
    // so the button used on it shows which tool the player chose.
    board.cells.assign(100, soak::SoakBoard::kOpened);
    board.cells[34] = soak::SoakBoard::kFilled;  // column 4, row 3: the right button fills
    view.board = board;
    int onTheCell = 0, withTheFill = 0;
    for (const SoakEvent& event : Play(11, std::vector<SoakView>(4000, view))) {
        if (event.kind != SoakEvent::kButton || !event.down) continue;
        if (event.x / 30 == (300 + 4 * 30 + 15) / 30 && event.y / 30 == (200 + 3 * 30 + 15) / 30) {
            ++onTheCell;
            if (event.button == 2) ++withTheFill;
        }
    }
    EXPECT_GT(onTheCell, 20);
    // More than 8 in 10, not all, because strokes that aren't a solver's may land here with either
    // button; 21 presses need at least 17 with the right one.
    EXPECT_GT(withTheFill * 10, onTheCell * 8) << withTheFill << " of " << onTheCell;
}

// While only some answers may be given, the player presses only those, and does nothing else.
TEST(SoakPlayer, AGuardedViewGetsOnlyPressesOnItsTargets) {
    SoakView guarded;
    guarded.guarded = true;
    guarded.targets = {{512, 500, 30, 15, "no"}};
    // The guard comes up in the middle of whatever the player was doing.
    std::vector<SoakView> views;
    // The menu stretches last 3 to 9 frames, so the guard cuts in at different points of an
    // action; the 60 guarded frames after each leave time for presses on the target.
    for (int i = 0; i < 50; ++i) {
        views.resize(views.size() + 3 + static_cast<size_t>(i % 7), Menu());
        views.resize(views.size() + 60, guarded);
    }
    std::vector<Sent> sent;
    Play(3, views, &sent);
    ASSERT_FALSE(sent.empty());
    for (const auto& [frame, event] : sent) {
        // Under the guard: presses on its targets, releases of what was held, nothing else.
        const bool undoes = (event.kind == SoakEvent::kButton && !event.down) ||
                            (event.kind == SoakEvent::kKey && !event.down) ||
                            (event.kind == SoakEvent::kFocus && event.down);
        // Events sent over the menu are not checked, and undoing ones may lie anywhere, since they
        // belong to a press made before the guard came up.
        if (!views[static_cast<size_t>(frame - 1)].guarded || undoes) continue;
        ASSERT_TRUE(event.kind == SoakEvent::kMove || event.kind == SoakEvent::kButton) << frame;
        // Moves are held to the target too, not only presses: x from 482 to 542 and y from 485 to
        // 515.
        EXPECT_LE(std::abs(event.x - 512), 30) << frame;
        EXPECT_LE(std::abs(event.y - 500), 15) << frame;
    }
}

TEST(SoakMemory, OnlyASteadyRiseOverTheBoundFails) {
    constexpr int64_t kMb = 1 << 20;
    struct Case {
        const char* what;
        std::vector<int64_t> megabytes;
        // The verdict expected with a bound of 48 MB. The leak climbs 80 MB over nine samples and
        // fails, the one under the bound climbs only 16, and the settling rise gains 100 but stays
        // level from the third sample on. Five samples are too few to fail, even climbing by 400.
        bool rising;
    };
    const Case cases[] = {
        {"flat", {200, 201, 200, 202, 201, 200, 201, 202, 200}, false},
        {"a leak", {200, 210, 220, 230, 240, 250, 260, 270, 280}, true},
        {"a leak under the bound", {200, 202, 204, 206, 208, 210, 212, 214, 216}, false},
        {"a rise that settles", {200, 260, 300, 301, 300, 302, 301, 300, 301}, false},
        {"one spike", {200, 200, 200, 400, 200, 200, 200, 200, 200}, false},
        {"too few samples", {200, 300, 400, 500, 600}, false},
    };
    for (const Case& c : cases) {
        std::vector<int64_t> samples;
        for (const int64_t mb : c.megabytes) samples.push_back(mb * kMb);
        const soak::MemoryVerdict verdict = soak::JudgeResidentMemory(samples, 48 * kMb);
        EXPECT_EQ(verdict.rising, c.rising) << c.what << ": " << verdict.Describe();
    }
    EXPECT_GT(soak::ResidentBytes(), 0);
}

}  // namespace
