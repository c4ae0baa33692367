#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Vector.h"
#include "game/gameplay/GEElement.h"
#include "game/gameplay/RuleValues.h"
#include "game/gameplay/gcLevelResult.h"

// The rules of a running level as plain decisions over values: what a revealed cell pays, how
// a finished stroke counts errors and ends the level, the hint refill, stars, the statistics
// of a win or a loss, the tools of the buttons. The level controller calls them.
namespace gameplay {

// --- cells and strokes -----------------------------------------------------------------------

// What a revealed cell brings: its click sound, coins, a bonus coin flight, and whether the
// hint refill is tested.
struct CellReward {
    const char* sound = "";
    int32_t coins = 0;
    int32_t bonusCoins = 0;  // above 0: a bonus coin flies
    bool testsHintRefill = false;
};

// A cell revealed with the right tool pays when it is filled (and its bonus when it is a bonus
// cell), with the wrong tool only on a regular pack's filled cell and never a bonus.
CellReward RewardForCell(bool rightTool, int32_t type, bool bonusCell, bool regularPack,
                         const RuleValues& rules);

enum class LevelEnd { kNone, kWon, kLost };

// A finished stroke (an open command), with the solved ratio after it.
struct StrokeFacts {
    bool regularPack = true;
    int32_t errors = 0;      // before the stroke
    int32_t wrongCells = 0;  // cells of the stroke opened with the wrong tool
    int32_t allowedErrors = 0;
    float solvedRatio = 0.0f;
};

struct StrokeOutcome {
    int32_t errors = 0;
    LevelEnd end = LevelEnd::kNone;
};

// A stroke without wrong cells wins once every filled cell is revealed. One with wrong cells
// adds them to the errors (a tutorial pack counts none); errors that reach the allowed number
// lose, even when the stroke revealed the last filled cell; otherwise a regular pack's level
// is won when solved, a tutorial pack's is not.
StrokeOutcome FinishStroke(const StrokeFacts& facts);

// An undone stroke takes its wrong cells off the errors (none on a tutorial pack).
int32_t ErrorsAfterUndo(bool regularPack, int32_t errors, int32_t wrongCells);

// --- hints -----------------------------------------------------------------------------------

// At most one refill per revealed cell: while hints are below the limit, a hint is added when
// more than (earned + 1) / (limit + 1) of the filled cells are revealed. True when one was.
bool RefillHint(gcLevelResult& result, uint32_t hintLimit, float solvedRatio);

// A hint flown: one fewer and one more used, while any is left. True when one was spent.
bool SpendHint(gcLevelResult& result);

// The hints at a level's start: one more on a tutorial pack, else the start hints the player
// owns, added to those left over.
int32_t StartHints(int32_t hints, bool tutorialLevel, int32_t hintStartItems);

// The shop's hint refill is offered when the level has no hint left and the player owns start
// hints.
bool CanRefillHints(bool hasPlayer, int32_t hints, int32_t hintStartItems);

// The two control points of the hint's flight from home to the cell: a third and two thirds
// of the way, each lowered by its deflection.
std::pair<ZAR::ZS_VECTOR3, ZAR::ZS_VECTOR3> HintControlPoints(ZAR::ZS_VECTOR2 home,
                                                              ZAR::ZS_VECTOR2 cell,
                                                              int32_t deflection1,
                                                              int32_t deflection2);

// --- the end of a level ----------------------------------------------------------------------

// 3 without errors, 2 with one, else 1.
int32_t StarsForErrors(int32_t errors);

// A change of one player statistic.
struct StatChange {
    enum Kind {
        kAdd,    // add `amount`
        kReset,  // set to 0
        kLower,  // set to `value` when that is below the statistic
    };
    Kind kind = kAdd;
    std::string key;
    int32_t amount = 0;
    float value = 0.0f;

    bool operator==(const StatChange&) const = default;
};
using StatChanges = std::vector<StatChange>;

// A won level: the runs without hints and without errors, the run of failures and the best
// time only on a regular pack; the coins on every level.
StatChanges WinStatistics(const gcLevelResult& result, bool regularPack);
// A lost level: one more failure in a row, both runs broken.
StatChanges LossStatistics();

// A level's stored best: the most stars and the shortest time (9999 when none yet).
struct LevelBest {
    int32_t stars = 0;
    float time = 9999.0f;

    bool operator==(const LevelBest&) const = default;
};
LevelBest KeepBest(LevelBest stored, int32_t stars, float time);

// The "add_money" command pays only on a level's first play.
bool PaysLevelMoney(int32_t playCount);

// The music volume while the win sound plays: lowered to 0.1 when above it, else unchanged
// (none).
std::optional<float> LoweredMusicVolume(float volume);

const char* FinishWindowName(bool tutorialLevel);
// The confirmation after a loss: a restart, or the notice that no life is left.
const char* RestartConfirmationName(int32_t lives);

// What follows an answer to a confirmation after a loss.
enum class LossStep { kRestart, kNoLifeConfirmation, kLeave };
// The second chance offer: yes restarts (or says no life is left); no, and a window closed
// without an answer, leave the level. The second chance itself is bought in the shop.
LossStep AfterSecondChanceAnswer(int32_t answer, int32_t lives);
LossStep AfterRestartAnswer(bool yes);

// --- input -----------------------------------------------------------------------------------

// The tool of a pressed or released button, by the check-mode control's state (fill: the left
// button fills): the left button's and the right button's are opposite, any other fills.
GEElement::Type ToolForButton(int32_t button, bool fillTool);

// The tool of a drag, from the signed key counters of the left and the right button: the
// right button's while only it is held, when the left was released in this pass, or when it
// was pressed no later than the left; otherwise the left button's.
GEElement::Type HoverTool(int32_t left, int32_t right, bool fillTool);

}  // namespace gameplay
