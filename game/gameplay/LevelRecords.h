#pragma once

#include <cstdint>

#include "game/gameplay/gcLevelResult.h"

class LevelServices;

// The bookkeeping of a level's start, win and loss over the services: plain steps without
// windows of their own, which the level controller runs inside its sequences.
namespace gameplay {

struct LevelStart {
    int32_t allowedErrors = 0;
    int32_t hints = 0;
};

// At a level load: the allowed errors are the player's "error" items; the start hints are
// added to the hints left over; the level counts one more play.
LevelStart StartLevel(LevelServices& services, int32_t hints);

// A won level, after its sweep has begun: the statistics, the stars and best time kept, the
// unlocks, the counters handed to the finish window, then the save. False when there is no
// finish window to take them.
bool RecordWin(LevelServices& services, const gcLevelResult& result);

// A lost level: its sound, the statistics and the life.
void RecordLoss(LevelServices& services);

}  // namespace gameplay
