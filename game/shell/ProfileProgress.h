#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/ZCPropertyMap.h"

class ZCPlayer;

// The progress a profile keeps per level and per pack, with the values that hold when the
// profile has no entry or the entry lacks a key. The pack manager copies these between its
// packs and the current profile; "players.xml" stores them as "param" lists.
struct LevelProgress {
    static constexpr float kNoTime = 9999.0f;  // best time when none is known yet

    bool isOpen = false;
    uint32_t stars = 0;
    uint32_t score = 0;
    float time = kNoTime;

    bool operator==(const LevelProgress&) const = default;
};

// The profile's record of a level; openWhenAbsent is the "is_open" of a level the profile
// does not know (true in a tutorial pack).
LevelProgress ReadLevelProgress(const ZCPlayer& player, const std::string& levelName,
                                bool openWhenAbsent);
// Replaces the profile's entry for the level with "is_open", "stars", "score" and "time".
void WriteLevelProgress(ZCPlayer& player, const std::string& levelName,
                        const LevelProgress& progress);
ZAR::ZCPropertyMap LevelProgressMap(const LevelProgress& progress);

// The saved "is_lock" of a pack; none when the profile has no entry or the entry lacks it.
std::optional<bool> ReadPackLock(const ZCPlayer& player, const std::string& packName);
void WritePackLock(ZCPlayer& player, const std::string& packName, bool isLock);
