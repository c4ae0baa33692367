/*
 * Turns the start, win and loss of a level into changes of the player's statistics and the level's
 * stored properties. The rules are worked out by plain functions, and the services are then told
 * the outcome. Level properties may be absent, in which case their updates are skipped and the
 * rest still runs.
 */
#include "game/gameplay/LevelRecords.h"

#include "engine/core/ZCPropertyMap.h"
#include "game/gameplay/GameplayRules.h"
#include "game/gameplay/LevelServices.h"

namespace gameplay {

LevelStart StartLevel(LevelServices& services, int32_t hints) {
    LevelStart start;
    start.allowedErrors = services.ItemCount("error");
    start.hints = StartHints(hints, services.IsTutorialLevel(), services.ItemCount("hint_start"));
    if (ZAR::ZCPropertyMap* level = services.LevelProperties())
        level->SetUnsigned("play_count", level->GetUnsigned("play_count") + 1u);
    return start;
}

bool RecordWin(LevelServices& services, const gcLevelResult& result) {
    const bool tutorial = services.IsTutorialLevel();
    services.ChangeStats(WinStatistics(result, !tutorial));
    if (ZAR::ZCPropertyMap* level = services.LevelProperties()) {
        LevelBest stored{level->GetInt("stars")};
        // Without a stored time the default of LevelBest stays, so a first win is not compared
        // with a made-up reading.
        if (level->Has("time")) stored.time = level->GetFloat("time");
        const LevelBest best = KeepBest(stored, StarsForErrors(result.errors), result.time);
        if (best.stars != stored.stars) level->SetInt("stars", best.stars);
        if (best.time != stored.time) level->SetFloat("time", best.time);
    }
    services.ApplyUnlockRules();
    const bool handed = services.SetFinishResult(FinishWindowName(tutorial), &result);
    // Saved after the statistics, best values and unlocks have been changed, and even when no
    // finish window took the result.
    services.SaveGame();
    return handed;
}

void RecordLoss(LevelServices& services) {
    services.PlaySound("levelloose");
    services.ChangeStats(LossStatistics());
    services.LoseLife();
}

}  // namespace gameplay
