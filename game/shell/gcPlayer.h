#pragma once

#include <string>

#include "engine/core/ZCPropertyMap.h"
#include "game/shell/ZCPlayer.h"
#include "game/shell/gcHealth.h"

// The game's profile: a ZCPlayer with statistics and lives.
class gcPlayer : public ZCPlayer {
public:
    // The profile defaults, the statistics defaults and no lives.
    gcPlayer();
    // Copies everything; the copy's lives belong to the copy.
    gcPlayer(const gcPlayer& other);
    gcPlayer& operator=(const gcPlayer& other);
    ~gcPlayer() override = default;

    // The profile, then "health" and "statistic" (the saved statistics read over the defaults).
    void LoadXml(const pugi::xml_node& element) override;
    void SaveXml(pugi::xml_node element) const override;
    // The profile, a reserved byte, then the lives record.
    bool ReadBinary(ProfileStream& stream) override;
    void WriteBinary(ProfileStream& stream) const override;

    // Integer statistics. A key K whose companion K + "_max" exists keeps there the highest
    // value K has had; every value set goes through the map's change callback.
    void AddStat(const std::string& key, int32_t n);
    // No floor at 0; the companion is not touched.
    void SubStat(const std::string& key, int32_t n);
    // 0; the companion keeps its value, raised to 0 when it was negative.
    void ResetStat(const std::string& key);

    ZAR::ZCPropertyMap statistics;
    gcHealth health;
    bool reserved = false;

private:
    void SetCompanion(const std::string& key, int32_t atLeast);
};
