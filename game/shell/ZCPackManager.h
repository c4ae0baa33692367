#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "game/shell/ResourceListing.h"
#include "game/shell/ZCPack.h"

namespace ZAR {
class ZCPropertyMap;
class ZC_STRING_TABLE;
}  // namespace ZAR
class ZCPlayer;

// The edition keys the unlock rules after a win follow.
struct PackUnlocking {
    bool byStars = false;  // "pack_logic_stars": packs open at their "condition_to_pass"
    bool free = false;     // "free": packs opened by progress keep their "is_lock"

    static PackUnlocking FromEdition(const ZAR::ZCPropertyMap& edition);
};

// The packs of the Resources folder by group (0 regular: folders "pack...", 1 tutorial:
// folders "tutorial..."), the current pack, the star totals and the progress copied between
// the packs and a profile. Packs are built in place and never move while the manager lives,
// so pointers to them and their levels stay good until Release.
class ZCPackManager {
public:
    using Group = std::deque<ZCPack>;

    ZCPackManager();
    ~ZCPackManager();
    ZCPackManager(const ZCPackManager&) = delete;
    ZCPackManager& operator=(const ZCPackManager&) = delete;

    // The listing of the Resources folder and the packs' folders (sorted on disk by default).
    void SetLister(ResourceLister lister) { lister_ = std::move(lister); }

    // Loads every pack folder, in listing order, into its group, numbered from 1 there; the
    // cells' labels are localised with the table. A pack folder whose name holds "." or a
    // blank is skipped with a line on stderr (level and resource names could not name it).
    // False, and nothing done, when loaded already. Runs on the loader thread: it reads files
    // and descriptions only.
    bool LoadPacks(const ZAR::ZC_STRING_TABLE* strings, const std::string& settingsFile);
    // Gives back the cells' resources, frees what nobody holds, unmounts and destroys every
    // pack and both groups; false when not loaded.
    bool Release();
    bool IsLoaded() const { return loaded_; }

    // The packs of a group; a group that does not exist is made empty first (read-only: an
    // empty list).
    Group& GetGroup(int32_t group);
    const Group& GetGroup(int32_t group) const;
    // The first pack of that name in an existing group; none otherwise.
    ZCPack* FindPack(const std::string& name, int32_t group);
    // The same, creating the group (empty) when it does not exist.
    ZCPack* GetPack(const std::string& name, int32_t group);

    // The pack of the level's name (the part before its first "."), regular before tutorial,
    // becomes current, and the level of that name its current level (the empty level when it
    // has none). Nothing when no pack has that name.
    void SelectLevel(const std::string& levelName);
    ZCPack* GetCurrentPack() const { return currentPack_; }
    // The pack screens set it when the player enters a pack.
    void SetCurrentPack(ZCPack* pack) { currentPack_ = pack; }
    // The current pack's current level, else the empty level.
    ZCLevel& GetCurrentLevel() const;
    // Whether the current pack has a pack after it in its group.
    bool HasNextPack() const;
    // That pack; the empty pack when there is none.
    ZCPack& GetNextPack();

    // Over the regular packs only.
    int32_t TotalStars() const;
    int32_t CountThreeStarLevels() const;

    // The profile's progress into the packs and levels: each pack back at its loaded values,
    // then its saved "is_lock"; each level's "is_open" (open in a tutorial pack when the
    // profile does not say), "stars", "score" and best "time" (9999 when the profile has
    // none); a pack is open when one of its levels is. No profile reads as a new one.
    void LoadProgress(const ZCPlayer* player);
    // Every pack's "is_lock" and every level's "is_open", "stars", "score" and "time" into the
    // profile; nothing without one.
    void SaveProgress(ZCPlayer* player) const;

    // After the current pack's current level was won (its stars and time stored): the next
    // level opens; then by stars, every regular pack whose condition the total meets opens
    // with its first level (and is unlocked unless free), or else, after the pack's last
    // level, the next pack of its group opens with its first level (and is unlocked unless
    // free). Nothing without a current level.
    void ApplyUnlockRules(const PackUnlocking& edition);

private:
    void ResetGroups();
    void LoadFolder(const std::string& folder, int32_t group, const ZAR::ZC_STRING_TABLE* strings,
                    const std::string& settingsFile);
    // The current pack's place in its group; none when it is not there.
    const Group* CurrentGroup(size_t& index) const;

    bool loaded_ = false;
    ZCPack* currentPack_ = nullptr;
    std::map<int32_t, Group> groups_;
    ResourceLister lister_ = ListResourceFolder;
};
