#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ZCPropertyMap.h"
#include "engine/gui/ZCPages.h"
#include "engine/gui/ZCPagesItem.h"
#include "game/shell/ResourceListing.h"
#include "game/shell/ZCLevel.h"

namespace ZAR {
class ZC_STRING_TABLE;
}

// A pack of levels read from a folder of the Resources folder: its cell on the pack screen (a
// page item whose properties hold "name", the folder's, "is_open", "is_lock", "price",
// "condition_to_pass", "number" and "background"), its level grid from "main/pages.xml" whose
// items are its levels, and the properties as they stood after loading.
//
// Cannot be copied or moved: the grid and the cells' transforms point into it, so the pack
// manager builds each pack in place.
class ZCPack : public ZAR::ZCPagesItem {
public:
    static constexpr int32_t kRegularGroup = 0;
    static constexpr int32_t kTutorialGroup = 1;

    ZCPack();
    ~ZCPack() override;

    // The one pack that lookups give when nothing matches: "name" "empty", no levels. Nothing
    // is ever written into it.
    static ZCPack& Empty();
    bool IsEmpty() const { return this == &Empty(); }

    // Mounts the folder, "<folder>/main" and "<folder>/image"; reads the cell from the settings
    // file "<folder>/main <settingsFile>" (labels localised with the table) and the grid from
    // "<folder>/main pages.xml" (either missing is a fatal load error); pairs the folder's
    // level files, in listing order, with the grid's items. Layout items without a file are
    // dropped, files without an item are not levels (one line on stderr when the counts
    // differ). "name" is the folder's name, whatever the settings say. True.
    bool LoadFolder(const std::string& folder, const ZAR::ZC_STRING_TABLE* strings, int32_t group,
                    const std::string& settingsFile,
                    const ResourceLister& lister = ListResourceFolder);
    // Unmounts every level's tutorial, then "<name>/main", "<name>/image" and "<name>".
    void Unmount() override;
    // A key without "." is the pack's own; "<level name>.<key>" (split at the last ".") is that
    // key of the level of that name (of the empty level when there is none). None when absent.
    const ZAR::ZCProperty* GetProperty(const std::string& key) const override;
    // The properties go back to what they were after loading (the change callback stays).
    void Refresh() override;

    // The first level of that name, else the empty level.
    ZCLevel& FindLevel(const std::string& name) const;
    // The empty level when the pack has none.
    ZCLevel& GetFirstLevel() const;
    // The level after the current one (at the current level's "number" as an index); the
    // empty level without a current level or after the last.
    ZCLevel& GetNextLevel() const;
    // The share of levels with stars; 0 without levels.
    float GetCompletion() const;
    int32_t SumStars() const;
    int32_t CountThreeStarLevels() const;
    // False when the total is below "condition_to_pass" (compared as unsigned); otherwise
    // the pack and its first level are open, and true. "is_lock" is not looked at.
    bool OpenIfConditionMet(int32_t totalStars);

    std::string Name() const { return properties.GetString("name"); }
    bool IsOpen() const { return properties.GetBool("is_open"); }
    bool IsLocked() const { return properties.GetBool("is_lock"); }
    // Boolean setters of "is_open" and "is_lock"; nothing for the empty pack.
    void SetOpen(bool open);
    void SetLocked(bool locked);
    // "number", the 1-based place in its group, kept by Refresh too.
    void SetNumber(uint32_t number);

    int32_t Group() const { return group_; }
    int32_t LevelCount() const { return static_cast<int32_t>(levels_.size()); }
    const std::vector<ZCLevel*>& Levels() const { return levels_; }
    // The level being played or last chosen; none until the pack manager sets one.
    ZCLevel* CurrentLevel() const { return currentLevel_; }
    void SetCurrentLevel(ZCLevel* level);
    // The level screen's grid; its items are the levels.
    ZAR::ZCPages& LevelGrid() { return grid_; }
    const ZAR::ZCPages& LevelGrid() const { return grid_; }
    const ZAR::ZCPropertyMap& SavedProperties() const { return saved_; }

private:
    void SetDefaults();
    // The number of items the layout has.
    size_t LoadLevelGrid(const std::string& folder, size_t fileCount);

    int32_t group_ = kRegularGroup;
    ZCLevel* currentLevel_ = nullptr;
    ZAR::ZCPages grid_;
    std::vector<ZCLevel*> levels_;
    ZAR::ZCPropertyMap saved_;
};
