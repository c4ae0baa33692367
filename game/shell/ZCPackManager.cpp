/*
 * Loads the pack folders into groups, tracks the current pack and level, and carries progress
 * between the packs and a profile. LoadPacks comes first, then LoadProgress fills the packs;
 * SelectLevel picks what is played, ApplyUnlockRules acts on that selection after a win, and
 * SaveProgress stores the result. Packs are only appended here until Release, and a deque does not
 * move its elements then, so currentPack_ stays valid. Release gives up resources, unmounts, then
 * destroys, after which LoadPacks may run again.
 */
#include "game/shell/ZCPackManager.h"

#include <iostream>

#include "engine/core/ZCPropertyMap.h"
#include "engine/resources/ZC_RESOURCE_REPOSITORY.h"
#include "game/shell/ProfileProgress.h"
#include "game/shell/ZCPlayer.h"

namespace {

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// The group of a folder of the Resources folder; -1 for one that holds no pack.
int32_t GroupOfFolder(const std::string& folder) {
    if (StartsWith(folder, "tutorial")) return ZCPack::kTutorialGroup;
    if (StartsWith(folder, "pack")) return ZCPack::kRegularGroup;
    return -1;
}

}  // namespace

PackUnlocking PackUnlocking::FromEdition(const ZAR::ZCPropertyMap& edition) {
    return {edition.GetBool("pack_logic_stars"), edition.GetBool("free")};
}

ZCPackManager::ZCPackManager() {
    ResetGroups();
}

ZCPackManager::~ZCPackManager() = default;

// Indexing creates a missing group and leaves an existing one as it is. LoadPacks calls this again
// because Release clears the map.
void ZCPackManager::ResetGroups() {
    groups_[ZCPack::kRegularGroup];
    groups_[ZCPack::kTutorialGroup];
}

bool ZCPackManager::LoadPacks(const ZAR::ZC_STRING_TABLE* strings,
                              const std::string& settingsFile) {
    if (loaded_) return false;
    ResetGroups();
    for (const std::string& folder : lister_("", ZAR::kListFolders)) {
        const int32_t group = GroupOfFolder(folder);
        if (group < 0) continue;
        // A "." would mislead SelectLevel, which takes the pack's name up to the first one: for
        // "pack.a.01" it would look for "pack".
        if (folder.find_first_of(". ") != std::string::npos) {
            std::cerr << folder << ": not loaded: a pack folder's name may hold no \".\" and no "
                      << "blank\n";
            continue;
        }
        LoadFolder(folder, group, strings, settingsFile);
    }
    loaded_ = true;
    return true;
}

void ZCPackManager::LoadFolder(const std::string& folder, int32_t group,
                               const ZAR::ZC_STRING_TABLE* strings,
                               const std::string& settingsFile) {
    Group& packs = groups_[group];
    ZCPack& pack = packs.emplace_back();
    pack.LoadFolder(folder, strings, group, settingsFile, lister_);
    // Follows LoadFolder because the settings could replace a number set earlier. The size already
    // includes this pack, so the first one gets 1.
    pack.SetNumber(static_cast<uint32_t>(packs.size()));
}

bool ZCPackManager::Release() {
    if (!loaded_) return false;
    // A folder is unmounted only when nothing of it is loaded: the cells give their pictures
    // and fonts back, and the descriptions read at loading are freed, first.
    for (auto& [number, packs] : groups_) {
        for (ZCPack& pack : packs) {
            pack.LevelGrid().Deactivate();
            pack.Deactivate();
        }
    }
    ZAR::CollectResourceGarbage();
    // A separate pass over the packs, since the single collection above must come after the last
    // Deactivate and before the first Unmount.
    for (auto& [number, packs] : groups_)
        for (ZCPack& pack : packs) pack.Unmount();
    currentPack_ = nullptr;
    groups_.clear();
    loaded_ = false;
    return true;
}

ZCPackManager::Group& ZCPackManager::GetGroup(int32_t group) {
    return groups_[group];
}

const ZCPackManager::Group& ZCPackManager::GetGroup(int32_t group) const {
    const auto found = groups_.find(group);
    // A const map cannot be indexed, so a missing group gives one shared empty list that outlives
    // the call.
    static const Group none;
    return found != groups_.end() ? found->second : none;
}

ZCPack* ZCPackManager::FindPack(const std::string& name, int32_t group) {
    const auto found = groups_.find(group);
    if (found == groups_.end()) return nullptr;
    for (ZCPack& pack : found->second)
        if (pack.Name() == name) return &pack;
    return nullptr;
}

ZCPack* ZCPackManager::GetPack(const std::string& name, int32_t group) {
    groups_[group];
    return FindPack(name, group);
}

void ZCPackManager::SelectLevel(const std::string& levelName) {
    const std::string packName = levelName.substr(0, levelName.find('.'));
    ZCPack* pack = FindPack(packName, ZCPack::kRegularGroup);
    if (!pack) pack = FindPack(packName, ZCPack::kTutorialGroup);
    if (!pack) return;
    // The pack becomes current even when it lacks the level; its current level is then the empty
    // one, not null, and ApplyUnlockRules stops on it.
    currentPack_ = pack;
    ZCLevel& level = pack->FindLevel(levelName);
    pack->SetCurrentLevel(&level);
}

ZCLevel& ZCPackManager::GetCurrentLevel() const {
    ZCLevel* level = currentPack_ ? currentPack_->CurrentLevel() : nullptr;
    return level ? *level : ZCLevel::Empty();
}

const ZCPackManager::Group* ZCPackManager::CurrentGroup(size_t& index) const {
    if (!currentPack_) return nullptr;
    const Group& packs = GetGroup(currentPack_->Group());
    const std::string name = currentPack_->Name();
    // The index has a meaning only with a non-null result; after a failed search it equals the
    // group's size.
    for (index = 0; index < packs.size(); ++index)
        if (packs[index].Name() == name) return &packs;
    return nullptr;
}

bool ZCPackManager::HasNextPack() const {
    size_t index = 0;
    const Group* packs = CurrentGroup(index);
    return packs && index + 1 < packs->size();
}

ZCPack& ZCPackManager::GetNextPack() {
    size_t index = 0;
    const Group* packs = CurrentGroup(index);
    if (!packs || index + 1 >= packs->size()) return ZCPack::Empty();
    return GetGroup(currentPack_->Group())[index + 1];
}

int32_t ZCPackManager::TotalStars() const {
    int32_t total = 0;
    for (const ZCPack& pack : GetGroup(ZCPack::kRegularGroup)) total += pack.SumStars();
    return total;
}

int32_t ZCPackManager::CountThreeStarLevels() const {
    int32_t count = 0;
    for (const ZCPack& pack : GetGroup(ZCPack::kRegularGroup)) count += pack.CountThreeStarLevels();
    return count;
}

void ZCPackManager::LoadProgress(const ZCPlayer* player) {
    static const ZCPlayer newPlayer;
    const ZCPlayer& profile = player ? *player : newPlayer;
    for (auto& [number, packs] : groups_) {
        for (ZCPack& pack : packs) {
            // Comes first, so that a profile without a lock entry leaves the pack's loaded
            // "is_lock" and not the one from a previous profile.
            pack.Refresh();
            if (const std::optional<bool> locked = ReadPackLock(profile, pack.Name()))
                pack.SetLocked(*locked);
            const bool tutorial = pack.Group() == ZCPack::kTutorialGroup;
            bool anyOpen = false;
            for (ZCLevel* level : pack.Levels()) {
                level->ApplyProgress(ReadLevelProgress(profile, level->Name(), tutorial));
                anyOpen = anyOpen || level->IsOpen();
            }
            // Derived from the levels just filled in, replacing the value from the settings; a
            // pack without levels ends closed. SaveProgress therefore writes no open state for
            // packs.
            pack.SetOpen(anyOpen);
        }
    }
}

void ZCPackManager::SaveProgress(ZCPlayer* player) const {
    if (!player) return;
    for (const auto& [number, packs] : groups_) {
        for (const ZCPack& pack : packs) {
            WritePackLock(*player, pack.Name(), pack.IsLocked());
            for (const ZCLevel* level : pack.Levels())
                WriteLevelProgress(*player, level->Name(), level->Progress());
        }
    }
}

void ZCPackManager::ApplyUnlockRules(const PackUnlocking& edition) {
    ZCLevel& won = GetCurrentLevel();
    if (won.IsEmpty()) return;
    // Numbers are 1-based, so in a pack of 10 the last level is number 10. A current level other
    // than the empty one implies that currentPack_ is set.
    const bool lastLevel = won.Number() == currentPack_->LevelCount();
    if (!lastLevel) currentPack_->GetNextLevel().SetOpen(true);
    if (edition.byStars) {
        // Summed once, as opening packs changes no stars and each condition is held against the
        // same total. It covers the regular packs even when a tutorial level was won.
        const int32_t total = TotalStars();
        for (ZCPack& pack : GetGroup(ZCPack::kRegularGroup))
            if (pack.OpenIfConditionMet(total) && !edition.free) pack.SetLocked(false);
        // Under star rules, finishing a pack does not open the next one by position.
        return;
    }
    if (!lastLevel || !HasNextPack()) return;
    ZCPack& next = GetNextPack();
    next.SetOpen(true);
    if (!edition.free) next.SetLocked(false);
    next.GetFirstLevel().SetOpen(true);
}
