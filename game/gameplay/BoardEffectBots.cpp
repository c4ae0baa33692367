/*
 * Implements timed actions on board cells: three play an animation over a cell list and two drive
 * the board's selection along a straight line. Each Update returns kBotRunning until its own end
 * condition holds, then reports completion and returns kBotFinished. The cell and random effects
 * keep the full list to stop every cell at the end, while the line effect uses up its list as
 * cells are crossed. The bots hold plain cell pointers and a board reference, so both must outlive
 * them.
 */
#include "game/gameplay/BoardEffectBots.h"

#include <algorithm>
#include <cstdlib>

#include "game/gameplay/BoardGeometry.h"
#include "game/gameplay/ShuffleRandom.h"
#include "game/gameplay/ZCBot_LerpT.h"
#include "game/gameplay/gcProcess.h"

namespace gameplay {

int32_t EffectKindFromName(const std::string& name) {
    if (name == "line") return kEffectLine;
    if (name == "cell") return kEffectCell;
    return kEffectRandom;
}

int32_t CellFilterFromName(const std::string& name) {
    if (name == "filled") return kFilterFilled;
    if (name == "filled_and_opened") return kFilterFilledAndOpened;
    if (name == "selected") return kFilterSelected;
    if (name == "cell") return kFilterCell;
    return kFilterAll;
}

// For example, 12 frames at 24 frames per second last 0.5 s. The test on the rate also prevents a
// division by zero.
float AnimationDuration(const ZAR::G_ANIMATION& animation) {
    return animation.fps > 0.0f ? static_cast<float>(animation.FrameCount()) / animation.fps : 0.0f;
}

namespace {

// Which side of the line through a and b the point lies on: > 0 left, < 0 right, 0 on it.
float Side(ZAR::ZS_VECTOR2 a, ZAR::ZS_VECTOR2 b, ZAR::ZS_VECTOR2 point) {
    // This is the cross product of b - a and point - a. With a (0,0), b (2,0) and point (1,1) it
    // gives 2 * 1 - 0 * 1 = 2, a positive side.
    return (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
}

// A zero on either side fails both tests, so a segment that merely touches the other's line does
// not count as crossing it.
bool StrictlyApart(float s1, float s2) {
    return (s1 > 0.0f && s2 < 0.0f) || (s1 < 0.0f && s2 > 0.0f);
}

}  // namespace

bool SegmentsCross(ZAR::ZS_VECTOR2 a, ZAR::ZS_VECTOR2 b, ZAR::ZS_VECTOR2 c, ZAR::ZS_VECTOR2 d) {
    // Both tests are needed, since one alone only shows that a segment crosses the other's endless
    // line. For (0,0)-(2,2) and (0,2)-(2,0) the sides are 4 and -4, then -4 and 4, so they cross.
    return StrictlyApart(Side(a, b, c), Side(a, b, d)) &&
           StrictlyApart(Side(c, d, a), Side(c, d, b));
}

}  // namespace gameplay

// --- cell effect -----------------------------------------------------------------------------

gcBot_ElementsEffect_Cell::gcBot_ElementsEffect_Cell(float time, float delay, float pause,
                                                     const CellList& cells,
                                                     const ZAR::G_ANIMATION& animation)
    : ZCBot(delay), time(time), pause(pause), cells(cells), animation(animation) {}

void gcBot_ElementsEffect_Cell::Start() {
    for (gcElement* cell : cells) cell->PlayEffect(animation);
    elapsed = 0.0f;
}

int32_t gcBot_ElementsEffect_Cell::Update(float delta) {
    elapsed += delta;
    const float duration = gameplay::AnimationDuration(animation);
    // Here the time acts only as a switch between repeating and a single play; its size does not
    // change the length of the play.
    if (time <= 0.0f) {
        // An animation of 0.5 s with a pause of 1 s starts again once 1.5 s have gathered. Start
        // also sets the elapsed time back to zero.
        if (elapsed >= duration + pause) Start();
        return ZAR::kBotRunning;
    }
    if (elapsed < duration) return ZAR::kBotRunning;
    Finish();
    return ZAR::kBotFinished;
}

void gcBot_ElementsEffect_Cell::Finish() {
    // The cells are stopped before the completion call, so whoever is called finds them at rest.
    for (gcElement* cell : cells) cell->StopEffect();
    CallCompletion();
}

// --- line effect -----------------------------------------------------------------------------

gcBot_ElementsEffect_Line::gcBot_ElementsEffect_Line(const CellList& cells,
                                                     const ZAR::G_ANIMATION& animation, float time,
                                                     float delay)
    : ZCBot(delay), remaining(cells), animation(animation), time(time) {}

void gcBot_ElementsEffect_Line::Start() {
    // With no cells no tween is added, and the first Update then ends the effect at once. The
    // check also protects front() and back(), which need a non-empty list.
    if (remaining.empty()) return;
    const ZAR::ZS_TRANSFORM3& f = remaining.front()->transform;
    const ZAR::ZS_TRANSFORM3& z = remaining.back()->transform;
    // The larger of the two spans sets the sweep. With the first cell at (100,100) and the last at
    // (260,180), l is 160: the segment starts as (-60,260)-(260,-60), centred on the first cell,
    // and ends as (100,420)-(420,100), centred on (260,260).
    const float l = std::max(z.posY - f.posY, z.posX - f.posX);
    const float duration = time > 0.0f ? time : 5.0f;
    p = {f.posX - l, f.posY + l};
    q = {f.posX + l, f.posY - l};
    // The tweens receive the addresses of p and q and move them, while Update only reads the two
    // points. This object must therefore stay in place as long as they run.
    bots_.Add(new ZCBot_LerpT<ZAR::ZS_VECTOR2>(&p, p, {f.posX, f.posY + 2.0f * l}, duration));
    bots_.Add(new ZCBot_LerpT<ZAR::ZS_VECTOR2>(&q, q, {f.posX + 2.0f * l, f.posY}, duration));
}

int32_t gcBot_ElementsEffect_Line::Update(float) {
    // Both tweens ended, or there was nothing to sweep.
    if (bots_.IsEmpty()) {
        CallCompletion();
        return ZAR::kBotFinished;
    }
    // The predicate also starts the animation. A crossed cell leaves the list in the same pass, so
    // it is started only once although the segment may cross it for several frames.
    auto crossed = [this](gcElement* cell) {
        const ZAR::ZS_VECTOR2 topLeft{cell->boxLeft, cell->boxTop};
        const ZAR::ZS_VECTOR2 bottomRight{cell->boxLeft + static_cast<float>(cell->boxWidth),
                                          cell->boxTop + static_cast<float>(cell->boxHeight)};
        if (!gameplay::SegmentsCross(topLeft, bottomRight, p, q)) return false;
        cell->PlayEffect(animation);
        return true;
    };
    remaining.erase(std::remove_if(remaining.begin(), remaining.end(), crossed), remaining.end());
    return ZAR::kBotRunning;
}

// --- random effect ---------------------------------------------------------------------------

gcBot_ElementsEffect_Random::gcBot_ElementsEffect_Random(float time, float delay, float interval,
                                                         const CellList& cells,
                                                         const ZAR::G_ANIMATION& animation)
    : ZCBot(delay), time(time), interval(interval), cells(cells), animation(animation) {
    // The class has no Start of its own, so the working list must be filled here, before the first
    // Update.
    Reshuffle();
}

void gcBot_ElementsEffect_Random::Reshuffle() {
    working = cells;
    gameplay::ShuffleItems(working);
}

int32_t gcBot_ElementsEffect_Random::Update(float delta) {
    sinceLast += delta;
    // At most one cell starts per update, even if the delta spans several intervals. The elapsed
    // time grows only on these ticks, by the whole time since the last one.
    if (interval <= sinceLast) {
        elapsed += sinceLast;
        sinceLast = 0.0f;
        if (!working.empty()) {
            working.back()->PlayEffect(animation);
            working.pop_back();
        }
    }
    if (!working.empty()) return ZAR::kBotRunning;
    // The limit is tested only when the list is used up, so a pass is never cut short. Four cells
    // at 0.5 s with a time of 3: after the first pass 2 s have elapsed and the list is reshuffled,
    // after the second 4 s have, and the effect finishes.
    if (time <= 0.0f || time >= elapsed) {
        Reshuffle();
        return ZAR::kBotRunning;
    }
    Finish();
    return ZAR::kBotFinished;
}

void gcBot_ElementsEffect_Random::Finish() {
    for (gcElement* cell : cells) cell->StopEffect();
    CallCompletion();
}

// --- fill and selection walks ----------------------------------------------------------------

gcBot_ElementsFill::gcBot_ElementsFill(float totalTime, ZAR::ZS_VECTOR2i from, ZAR::ZS_VECTOR2i to,
                                       float delay, gcProcess& board, GEElement::Type tool)
    : ZCBot(delay), a(from), b(to), current(from), board(board), tool(tool) {
    // The walk keeps to the longer axis, and b is moved onto the line through a. From (2,3) to
    // (7,5), b becomes (7,3) and the step (1,0). Equal distances go along x.
    const int dx = to.x - from.x;
    const int dy = to.y - from.y;
    if (std::abs(dx) >= std::abs(dy)) {
        b.y = a.y;
        step = {gameplay::StepToward(dx), 0};
    } else {
        b.x = a.x;
        step = {0, gameplay::StepToward(dy)};
    }
    const int n = std::max(std::abs(dx), std::abs(dy));
    // Five cells in 1 s give 0.2 s per step. If both ends are the same cell, the whole time
    // becomes one step and nothing is divided by zero.
    stepTime = n > 0 ? totalTime / static_cast<float>(n) : totalTime;
}

void gcBot_ElementsFill::Start() {
    board.BeginSelectionAt(tool, a, true);
}

int32_t gcBot_ElementsFill::Update(float delta) {
    elapsed += delta;
    if (elapsed < stepTime) return ZAR::kBotRunning;
    // The remainder is dropped, so a long frame still moves the walk by one cell only.
    elapsed = 0.0f;
    const ZAR::ZS_VECTOR2i previous = current;
    current.x += step.x;
    current.y += step.y;
    // The test uses the cell held before this step, so b itself is selected first and the walk
    // ends one step time later. By then current lies one cell past b, but it is not passed to the
    // board.
    if (previous.x == b.x && previous.y == b.y) {
        Finish();
        return ZAR::kBotFinished;
    }
    board.ExtendSelectionTo(tool, current, true);
    return ZAR::kBotRunning;
}

void gcBot_ElementsFill::EndWalk() {
    // Extending to b rather than to current makes the selection reach the end even if Finish is
    // called before the walk gets there.
    board.ExtendSelectionTo(tool, b, true);
}

void gcBot_ElementsFill::Finish() {
    EndWalk();
    board.CommitSelection(tool, true);
    CallCompletion();
}

// The inherited Update calls Finish virtually, so the same walk arrives here and the commit is
// left out.
void gcBot_ElementsSelection::Finish() {
    EndWalk();
    CallCompletion();
}
