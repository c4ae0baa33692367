#pragma once

#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/gui/ZCPagesItem.h"
#include "game/shell/ProfileProgress.h"
#include "game/shell/ResourceListing.h"

// One level: a cell of its pack's level grid whose property map holds the level's state:
// "name" (pack folder, ".", file base name), "path" (pack folder, blank, file name),
// "is_open", "score", "stars", "number" (1-based in its pack), "time" (best, 9999 for none)
// and "play_count".
class ZCLevel : public ZAR::ZCPagesItem {
public:
    // The cell from its layout element (labels not localised), then the level's defaults,
    // whatever the element's "property" list says of those keys.
    ZCLevel(const pugi::xml_node& element, int32_t index);
    ~ZCLevel() override;

    // The one level that lookups give when nothing matches: "name" "empty". Nothing is ever
    // written into it: its Writable is none and its setters do nothing.
    static ZCLevel& Empty();
    bool IsEmpty() const { return this == &Empty(); }

    // Each file of the folder (a path below the Resources folder), in listing order, becomes
    // a tutorial resource "<folder> <file>"; when there was one, the folder is mounted and
    // kept as the tutorial folder. A missing or empty folder changes nothing.
    void LoadTutorial(const std::string& folder, const ResourceLister& lister = ListResourceFolder);
    // Unmounts the tutorial folder, when there is one.
    void Unmount() override;

    const std::string& TutorialFolder() const { return tutorialFolder_; }
    const std::vector<std::string>& TutorialResources() const { return tutorialResources_; }

    std::string Name() const { return properties.GetString("name"); }
    int32_t Number() const { return properties.GetInt("number"); }
    bool IsOpen() const { return properties.GetBool("is_open"); }
    uint32_t Stars() const { return properties.GetUnsigned("stars"); }

    // The properties to change; none for the empty level.
    ZAR::ZCPropertyMap* Writable() { return IsEmpty() ? nullptr : &properties; }
    // "is_open" as a boolean (no change callback).
    void SetOpen(bool open);
    // The saved progress: "is_open", "stars", "score", "time".
    LevelProgress Progress() const;
    void ApplyProgress(const LevelProgress& progress);

private:
    ZCLevel();
    void SetDefaults();

    std::string tutorialFolder_;
    std::vector<std::string> tutorialResources_;
};
