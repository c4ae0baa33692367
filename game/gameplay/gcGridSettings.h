#pragma once

#include <cstdint>
#include <map>
#include <pugixml.hpp>
#include <string>

#include "engine/math/Vector.h"
#include "engine/core/ZCPropertyMap.h"
#include "engine/graphics/G_ANIMATION.h"
#include "engine/graphics/G_SPRITE.h"
#include "engine/graphics/ZS_TEXT_STYLE.h"

namespace ZAR {
class ZC_FONT_LIBRARY;
}

// The running level's settings, read from the level file's "settings" element, and the holder
// of the effects file's animations, settings and selection number style.
struct gcGridSettings {
    gcGridSettings();

    // Reads the level's "settings" element: every attribute and sprite is required, and the
    // grid and cell sizes must be at least 1. False with one line on stderr otherwise; the
    // record is then left as it was.
    bool Load(const pugi::xml_node& settings);
    // The derived values (blocks, board size, corner, origin) from the read ones.
    void Derive();

    // The effects file's share of the settings: each "animations" child by its "name" (an
    // existing one replaced) with its texture, the "font_selected" style, the "settings"
    // list; the "hint" animation is made transparent until a hint flies. An animation without
    // a name or an "ANIMATION" is left out with a line on stderr. False without an element.
    bool LoadEffects(const pugi::xml_node& effects, const ZAR::ZC_FONT_LIBRARY* fonts);

    // The effects animation of that name, or none.
    const ZAR::G_ANIMATION* FindAnimation(const std::string& name) const;
    // The effects setting "open_delay"; 0 when missing.
    float OpenDelay() const { return effectsSettings.GetFloat("open_delay"); }
    // The effects setting "end_level_time", the win sweep's seconds; 0 when missing.
    float EndLevelTime() const { return effectsSettings.GetFloat("end_level_time"); }

    ZAR::ZS_VECTOR2i cellSize;
    ZAR::ZS_VECTOR2i blockShift;
    ZAR::ZS_VECTOR2i grid;       // columns, rows
    ZAR::ZS_VECTOR2i blockSize;  // cells per block across, down
    int32_t boardWidth = 0;
    int32_t boardHeight = 0;
    ZAR::ZS_VECTOR2 position;  // the board's centre
    float cornerX = 0.0f, cornerY = 0.0f;
    float originX = 0.0f, originY = 0.0f;
    uint32_t bonuses = 0;
    int32_t blocksX = 0, blocksY = 0;
    ZAR::G_SPRITE blockSprite;
    ZAR::G_SPRITE fillSelectionSprite;
    ZAR::G_SPRITE crossSelectionSprite;
    std::map<std::string, ZAR::G_ANIMATION> effectsAnimations;
    ZAR::ZCPropertyMap effectsSettings;
    ZAR::ZS_TEXT_STYLE selectionNumberStyle;
};
