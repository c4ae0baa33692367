#pragma once

#include <cstdint>
#include <string>

#include "engine/math/Vector.h"
#include "engine/graphics/G_ANIMATION.h"
#include "engine/scene/ZCBot.h"
#include "game/gameplay/GEElement.h"
#include "game/gameplay/gcElement.h"

class gcProcess;

// The board effects: timed actions that play an animation over cells, or walk the board's
// selection by script. They run in the board's effect bot list.
namespace gameplay {

enum EffectKind : int32_t { kEffectLine = 0, kEffectRandom = 1, kEffectCell = 2 };
enum CellFilter : int32_t {
    kFilterAll = 0,
    kFilterFilled = 1,
    kFilterFilledAndOpened = 2,
    kFilterSelected = 3,
    kFilterCell = 4,
};

// "line" 0, "random" 1, "cell" 2; any other text 1.
int32_t EffectKindFromName(const std::string& name);
// "all" 0, "filled" 1, "filled_and_opened" 2, "selected" 3, "cell" 4; any other text 0.
int32_t CellFilterFromName(const std::string& name);

// The duration of one play of an animation: frames over frames per second (0 without a rate).
float AnimationDuration(const ZAR::G_ANIMATION& animation);

// Whether the segments a-b and c-d cross strictly: the ends of each lie on strictly opposite
// sides of the other's line.
bool SegmentsCross(ZAR::ZS_VECTOR2 a, ZAR::ZS_VECTOR2 b, ZAR::ZS_VECTOR2 c, ZAR::ZS_VECTOR2 d);

}  // namespace gameplay

// Plays the animation on every cell at once; with a time of 0 or less it repeats after each
// play and a pause, otherwise it ends after one play.
class gcBot_ElementsEffect_Cell : public ZAR::ZCBot {
public:
    gcBot_ElementsEffect_Cell(float time, float delay, float pause, const CellList& cells,
                              const ZAR::G_ANIMATION& animation);
    void Start() override;
    int32_t Update(float delta) override;
    void Finish() override;

    float time;
    float pause;
    CellList cells;
    ZAR::G_ANIMATION animation;
    float elapsed = 0.0f;
};

// A diagonal sweep from the first cell towards the last: a segment slides by (L, L) over the
// time (5 s for a time of 0 or less) and starts the animation on each cell whose box diagonal
// it crosses.
class gcBot_ElementsEffect_Line : public ZAR::ZCBot {
public:
    gcBot_ElementsEffect_Line(const CellList& cells, const ZAR::G_ANIMATION& animation, float time,
                              float delay);
    void Start() override;
    int32_t Update(float delta) override;
    void Finish() override {}

    CellList remaining;
    ZAR::G_ANIMATION animation;
    float time;
    ZAR::ZS_VECTOR2 p;
    ZAR::ZS_VECTOR2 q;
};

// Starts the animation on one cell of a shuffled list every interval; reshuffles when the
// list is used up, until the time has passed (for ever with a time of 0 or less).
class gcBot_ElementsEffect_Random : public ZAR::ZCBot {
public:
    gcBot_ElementsEffect_Random(float time, float delay, float interval, const CellList& cells,
                                const ZAR::G_ANIMATION& animation);
    int32_t Update(float delta) override;
    void Finish() override;

    float time;
    float interval;
    CellList cells;
    CellList working;
    ZAR::G_ANIMATION animation;
    float elapsed = 0.0f;
    float sinceLast = 0.0f;

private:
    void Reshuffle();
};

// Walks the board's selection from cell A straight toward cell B, one cell per step time, then
// extends it to B and commits it with the tool. Scripted: blocked cells do not stop it.
class gcBot_ElementsFill : public ZAR::ZCBot {
public:
    gcBot_ElementsFill(float totalTime, ZAR::ZS_VECTOR2i a, ZAR::ZS_VECTOR2i b, float delay,
                       gcProcess& board, GEElement::Type tool);
    void Start() override;
    int32_t Update(float delta) override;
    void Finish() override;

    ZAR::ZS_VECTOR2i a;
    ZAR::ZS_VECTOR2i b;
    ZAR::ZS_VECTOR2i current;
    ZAR::ZS_VECTOR2i step;
    float stepTime;
    float elapsed = 0.0f;
    gcProcess& board;
    GEElement::Type tool;

protected:
    void EndWalk();
};

// The same walk without the commit: the selection stays.
class gcBot_ElementsSelection : public gcBot_ElementsFill {
public:
    using gcBot_ElementsFill::gcBot_ElementsFill;
    void Finish() override;
};
