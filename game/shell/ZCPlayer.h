#pragma once

#include <cstdint>
#include <map>
#include <pugixml.hpp>
#include <string>

#include "engine/core/ZCPropertyMap.h"

class ProfileStream;

// One player profile: name, options, owned store items and the saved progress of packs and
// levels. The game's profile, gcPlayer, adds statistics and lives.
class ZCPlayer {
public:
    using ProgressMap = std::map<std::string, ZAR::ZCPropertyMap>;

    ZCPlayer() = default;
    ZCPlayer(const ZCPlayer& other) = default;
    ZCPlayer& operator=(const ZCPlayer& other) = default;
    virtual ~ZCPlayer() = default;

    // A "player" element of "players.xml" (or of the edition's template). Missing attributes
    // read as empty, 0.0 and false; items replace counts of the same name; a progress entry
    // whose name the profile has already keeps the earlier one.
    virtual void LoadXml(const pugi::xml_node& element);
    // Fills an empty "player" element: attributes, "playeritems", then "levels" and "packs"
    // when they have entries.
    virtual void SaveXml(pugi::xml_node element) const;
    // The binary form: name, volumes, flags, items. Each field is read only while the stream
    // is good; false when it is not.
    virtual bool ReadBinary(ProfileStream& stream);
    virtual void WriteBinary(ProfileStream& stream) const;

    // The entry under the name becomes a copy of the map, replacing an existing entry whole.
    void SetPackProgress(const std::string& packName, const ZAR::ZCPropertyMap& map);
    void SetLevelProgress(const std::string& levelName, const ZAR::ZCPropertyMap& map);
    const ZAR::ZCPropertyMap* FindPackProgress(const std::string& packName) const;
    const ZAR::ZCPropertyMap* FindLevelProgress(const std::string& levelName) const;
    const ProgressMap& PackProgress() const { return packProgress_; }
    const ProgressMap& LevelProgress() const { return levelProgress_; }

    // 0 when the profile has no such item.
    int32_t GetItemCount(const std::string& itemName) const;
    void SetItemCount(const std::string& itemName, int32_t count) { items_[itemName] = count; }
    const std::map<std::string, int32_t>& Items() const { return items_; }

    std::string GetNameUtf8() const;

    std::wstring name;
    // Volumes run from 0 to 1, as everywhere in the game.
    float soundVolume = 0.5f;
    float musicVolume = 0.5f;
    bool passedTutorial = false;
    bool gameCursor = true;

private:
    std::map<std::string, int32_t> items_;
    ProgressMap packProgress_;
    ProgressMap levelProgress_;
};
