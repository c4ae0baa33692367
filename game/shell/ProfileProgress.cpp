/*
 * Converts between the progress values and the string-keyed property maps that a ZCPlayer holds.
 * Reading starts from defaults and lets each key found override its own field. Writing builds a
 * fresh map and hands it to the player whole.
 */
#include "game/shell/ProfileProgress.h"

#include "game/shell/ZCPlayer.h"

LevelProgress ReadLevelProgress(const ZCPlayer& player, const std::string& levelName,
                                bool openWhenAbsent) {
    LevelProgress progress;
    progress.isOpen = openWhenAbsent;
    const ZAR::ZCPropertyMap* entry = player.FindLevelProgress(levelName);
    if (!entry) return progress;
    // Each key is looked up on its own: an entry holding only "stars" = 3 keeps openWhenAbsent,
    // score 0 and time 9999.
    if (const ZAR::ZCProperty* open = entry->Find("is_open")) progress.isOpen = open->AsInt() != 0;
    if (const ZAR::ZCProperty* stars = entry->Find("stars")) progress.stars = stars->AsUnsigned();
    if (const ZAR::ZCProperty* score = entry->Find("score")) progress.score = score->AsUnsigned();
    if (const ZAR::ZCProperty* time = entry->Find("time")) progress.time = time->AsFloat();
    return progress;
}

// The keys must match those ReadLevelProgress looks up, or a field silently reads back as its
// default.
ZAR::ZCPropertyMap LevelProgressMap(const LevelProgress& progress) {
    ZAR::ZCPropertyMap map;
    map.SetBool("is_open", progress.isOpen);
    map.SetUnsigned("stars", progress.stars);
    map.SetUnsigned("score", progress.score);
    map.SetFloat("time", progress.time);
    return map;
}

void WriteLevelProgress(ZCPlayer& player, const std::string& levelName,
                        const LevelProgress& progress) {
    player.SetLevelProgress(levelName, LevelProgressMap(progress));
}

std::optional<bool> ReadPackLock(const ZCPlayer& player, const std::string& packName) {
    const ZAR::ZCPropertyMap* entry = player.FindPackProgress(packName);
    const ZAR::ZCProperty* lock = entry ? entry->Find("is_lock") : nullptr;
    // No value is distinct from false, so a caller can tell a pack without a saved lock from one
    // saved as unlocked.
    if (!lock) return std::nullopt;
    return lock->AsInt() != 0;
}

void WritePackLock(ZCPlayer& player, const std::string& packName, bool isLock) {
    ZAR::ZCPropertyMap map;
    map.SetBool("is_lock", isLock);
    player.SetPackProgress(packName, map);
}
