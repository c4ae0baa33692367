/*
 * Answers the questions of a running level from plain values and keeps no state of its own.
 * RewardForCell judges one cell and says whether RefillHint should be tried; FinishStroke then
 * judges the whole stroke and may end the level. RefillHint and SpendHint change the result passed
 * to them, while the others only return a decision. The statistics come back as a list of changes
 * for the caller to apply.
 */
#include "game/gameplay/GameplayRules.h"

namespace gameplay {

CellReward RewardForCell(bool rightTool, int32_t type, bool bonusCell, bool regularPack,
                         const RuleValues& rules) {
    CellReward reward;
    // Any type other than Square counts as empty here, including unknown values kept from a level
    // file.
    const bool filled = type == GEElement::Square;
    // Leaves early, so a wrong tool brings neither a bonus nor a test of the hint refill.
    if (!rightTool) {
        reward.sound = "errorclick";
        // A filled cell is revealed even by the cross tool; a tutorial pays nothing for it.
        if (regularPack && filled) reward.coins = rules.coinsPerCell;
        return reward;
    }
    if (!filled) {
        reward.sound = "emptytileclick";
        return reward;
    }
    reward.sound = "fulltileclick";
    reward.coins = rules.coinsPerCell;
    if (bonusCell) reward.bonusCoins = rules.bonusCoins;
    reward.testsHintRefill = true;
    return reward;
}

StrokeOutcome FinishStroke(const StrokeFacts& facts) {
    StrokeOutcome outcome{facts.errors, LevelEnd::kNone};
    const bool solved = facts.solvedRatio >= 1.0f;
    // A stroke without wrong cells cannot lose: the errors are not compared with the allowed
    // number here.
    if (facts.wrongCells == 0) {
        if (solved) outcome.end = LevelEnd::kWon;
        return outcome;
    }
    if (facts.regularPack) outcome.errors += facts.wrongCells;
    // The loss is tested before the win. With 2 errors, 1 wrong cell and 3 allowed, 3 >= 3 loses
    // even at a ratio of 1; with 4 allowed the same stroke wins on a regular pack.
    if (outcome.errors >= facts.allowedErrors)
        outcome.end = LevelEnd::kLost;
    else if (facts.regularPack && solved)
        outcome.end = LevelEnd::kWon;
    return outcome;
}

int32_t ErrorsAfterUndo(bool regularPack, int32_t errors, int32_t wrongCells) {
    // Mirrors the sum in FinishStroke and has to change together with it, or an undo would not
    // restore the count.
    return regularPack ? errors - wrongCells : errors;
}

bool RefillHint(gcLevelResult& result, uint32_t hintLimit, float solvedRatio) {
    // Compared as unsigned, so a limit of 0 never gives a hint.
    if (!(static_cast<uint32_t>(result.hints) < hintLimit)) return false;
    // With a limit of 3 the shares are 0.25, 0.5 and 0.75 for 0, 1 and 2 hints earned. The ratio
    // has to exceed the share, so exactly 0.25 gives nothing. Spending a hint does not lower
    // `hintsEarned`, so a share that has paid does not pay again.
    const float share = static_cast<float>(static_cast<uint32_t>(result.hintsEarned) + 1u) /
                        static_cast<float>(hintLimit + 1u);
    if (!(solvedRatio > share)) return false;
    ++result.hintsEarned;
    ++result.hints;
    return true;
}

bool SpendHint(gcLevelResult& result) {
    // The test keeps the count from going below zero and `hintsUsed` from counting a hint that was
    // not there.
    if (result.hints <= 0) return false;
    --result.hints;
    ++result.hintsUsed;
    return true;
}

int32_t StartHints(int32_t hints, bool tutorialLevel, int32_t hintStartItems) {
    return hints + (tutorialLevel ? 1 : hintStartItems);
}

bool CanRefillHints(bool hasPlayer, int32_t hints, int32_t hintStartItems) {
    return hasPlayer && hints == 0 && hintStartItems > 0;
}

std::pair<ZAR::ZS_VECTOR3, ZAR::ZS_VECTOR3> HintControlPoints(ZAR::ZS_VECTOR2 home,
                                                              ZAR::ZS_VECTOR2 cell,
                                                              int32_t deflection1,
                                                              int32_t deflection2) {
    // A point on the straight line, then shifted in y only. From (0, 0) to (100, 200), a share of
    // 0.33 with a deflection of 50 gives about (33, 116).
    auto along = [&](float share, int32_t deflection) {
        return ZAR::ZS_VECTOR3{home.x + (cell.x - home.x) * share,
                               home.y + (cell.y - home.y) * share + static_cast<float>(deflection),
                               0.0f};
    };
    return {along(0.33f, deflection1), along(0.66f, deflection2)};
}

int32_t StarsForErrors(int32_t errors) {
    if (errors == 0) return 3;
    return errors == 1 ? 2 : 1;
}

StatChanges WinStatistics(const gcLevelResult& result, bool regularPack) {
    StatChanges changes;
    // A run grows by one with each win that keeps it, and one breach sets it back to 0.
    auto run = [&](const char* key, bool broken) {
        if (broken)
            changes.push_back({StatChange::kReset, key});
        else
            changes.push_back({StatChange::kAdd, key, 1});
    };
    if (regularPack) {
        run("without_hint_in_row", result.hintsUsed != 0);
        run("without_error_in_row", result.errors != 0);
        changes.push_back({StatChange::kReset, "fail_level_in_row"});
        // For kLower the time travels in `value`; the 0 before it only fills `amount`.
        changes.push_back({StatChange::kLower, "level_time_min", 0, result.time});
    }
    changes.push_back({StatChange::kAdd, "money", result.coins});
    return changes;
}

StatChanges LossStatistics() {
    // Takes no pack type, so the caller decides whether a loss is counted at all.
    return {{StatChange::kAdd, "fail_level_in_row", 1},
            {StatChange::kReset, "without_error_in_row"},
            {StatChange::kReset, "without_hint_in_row"}};
}

LevelBest KeepBest(LevelBest stored, int32_t stars, float time) {
    // Stars and time are kept apart and may come from different plays: a stored 2 stars in 40 with
    // a new 3 stars in 60 gives 3 stars in 40.
    if (stored.stars < stars) stored.stars = stars;
    if (stored.time > time) stored.time = time;
    return stored;
}

bool PaysLevelMoney(int32_t playCount) {
    // Exactly 1, so the current play must already be counted; 0 pays nothing.
    return playCount == 1;
}

std::optional<float> LoweredMusicVolume(float volume) {
    constexpr float kDuringWin = 0.1f;
    // A volume of exactly 0.1 or below gives none, which tells the caller that there is nothing to
    // lower.
    if (volume > kDuringWin) return kDuringWin;
    return std::nullopt;
}

const char* FinishWindowName(bool tutorialLevel) {
    return tutorialLevel ? "Tutorial_Finish" : "GP_Finish";
}

const char* RestartConfirmationName(int32_t lives) {
    return lives < 1 ? "confirm_restart_health_is_empty" : "Confirm_Restart_Finish";
}

LossStep AfterSecondChanceAnswer(int32_t answer, int32_t lives) {
    // Only 1 means yes; every other value, such as that of a window closed without an answer,
    // leaves the level.
    if (answer != 1) return LossStep::kLeave;
    return lives < 1 ? LossStep::kNoLifeConfirmation : LossStep::kRestart;
}

LossStep AfterRestartAnswer(bool yes) {
    return yes ? LossStep::kRestart : LossStep::kLeave;
}

GEElement::Type ToolForButton(int32_t button, bool fillTool) {
    // With the fill tool chosen, button 1 gives Square and button 2 Cross; otherwise the two
    // change places.
    const GEElement::Type first = fillTool ? GEElement::Square : GEElement::Cross;
    const GEElement::Type second = fillTool ? GEElement::Cross : GEElement::Square;
    if (button == 1) return first;
    if (button == 2) return second;
    return GEElement::Square;
}

GEElement::Type HoverTool(int32_t left, int32_t right, bool fillTool) {
    // Left 0 with right 3, left -1 with any right, and 5 with 5 pick the right button. Left 5 with
    // right 3 picks the left one, and so does 0 with 0.
    const bool rightOne = (left == 0 && right > 0) || left < 0 || (left > 0 && right >= left);
    return ToolForButton(rightOne ? 2 : 1, fillTool);
}

}  // namespace gameplay
