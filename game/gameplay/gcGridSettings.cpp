/*
 * Reads a level's "settings" element into the board's measures and sprites, and the effects
 * document into named animations, the selection number style and the effects settings. The level
 * path checks its input first, then stores it, then derives the block counts, board extent, corner
 * and origin from the stored values. The effects path is independent of it: a level load leaves
 * the animations, number style and effects settings untouched. A level is refused at the first
 * missing requirement, while bad effects entries are only reported.
 */
#include "game/gameplay/gcGridSettings.h"

#include <cstdio>

#include "engine/text/NumberText.h"
#include "engine/text/TextUtils.h"
#include "game/gameplay/BoardGeometry.h"

namespace {

// Transparent white: the hint stays invisible until one flies.
constexpr uint32_t kHiddenHint = 0x00FFFFFF;

// Always false, so a check can report and refuse in one return statement.
bool Fail(const char* what) {
    std::fprintf(stderr, "level settings: %s\n", what);
    return false;
}

// False means only that the attribute is absent; the values themselves are judged by the caller.
bool ReadPair(const pugi::xml_node& node, const char* name, ZAR::ZS_VECTOR2i& value) {
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) return false;
    value.Parse(attribute.as_string());
    return true;
}

}  // namespace

gcGridSettings::gcGridSettings() {
    selectionNumberStyle.color = 0xFFFFFFFF;
}

bool gcGridSettings::Load(const pugi::xml_node& settings) {
    if (!settings) return Fail("no \"settings\" element");
    ZAR::ZS_VECTOR2i cell, shift, lines, block;
    if (!ReadPair(settings, "elSize", cell) || !ReadPair(settings, "shiftBlock", shift) ||
        !ReadPair(settings, "grid", lines) || !ReadPair(settings, "block", block))
        return Fail("\"elSize\", \"shiftBlock\", \"grid\" and \"block\" are required");
    const pugi::xml_attribute place = settings.attribute("position");
    const pugi::xml_attribute count = settings.attribute("bonuses");
    if (!place || !count) return Fail("\"position\" and \"bonuses\" are required");
    if (cell.x < 1 || cell.y < 1 || lines.x < 1 || lines.y < 1)
        return Fail("the grid and the cell size must be at least 1 by 1");
    // "block" names two things here: the attribute read above is a size, the child element is a
    // sprite.
    const pugi::xml_node sprites[3] = {settings.child("block"), settings.child("selection_yes"),
                                       settings.child("selection_no")};
    for (const pugi::xml_node& sprite : sprites)
        if (!sprite)
            return Fail(
                "the sprites \"block\", \"selection_yes\" and \"selection_no\" are required");
    // Members change only from here on, so a refused element leaves the earlier settings whole.
    cellSize = cell;
    blockShift = shift;
    grid = lines;
    blockSize = block;
    position.Parse(place.as_string());
    // Cleared first, so a count from an earlier load cannot outlast a text that gives no number.
    bonuses = 0;
    ZAR::TryParseUnsigned(count.as_string(), bonuses);
    blockSprite = ZAR::G_SPRITE();
    fillSelectionSprite = ZAR::G_SPRITE();
    crossSelectionSprite = ZAR::G_SPRITE();
    blockSprite.Load(sprites[0]);
    fillSelectionSprite.Load(sprites[1]);
    crossSelectionSprite.Load(sprites[2]);
    Derive();
    return true;
}

// The order matters: the corner needs the extent, and the origin needs the corner. Run it again
// after changing any of the inputs.
void gcGridSettings::Derive() {
    blocksX = gameplay::BlockCount(grid.x, blockSize.x);
    blocksY = gameplay::BlockCount(grid.y, blockSize.y);
    boardWidth = gameplay::BoardExtent(grid.x, blockSize.x, cellSize.x, blockShift.x);
    boardHeight = gameplay::BoardExtent(grid.y, blockSize.y, cellSize.y, blockShift.y);
    cornerX = gameplay::BoardCorner(position.x, boardWidth);
    cornerY = gameplay::BoardCorner(position.y, boardHeight);
    originX = gameplay::BoardOrigin(cornerX, blockShift.x);
    originY = gameplay::BoardOrigin(cornerY, blockShift.y);
}

bool gcGridSettings::LoadEffects(const pugi::xml_node& effects, const ZAR::ZC_FONT_LIBRARY* fonts) {
    if (!effects) {
        std::fprintf(stderr, "effects: no document element\n");
        return false;
    }
    // Without an "animations" element pugixml yields an empty range, so the loop simply does not
    // run.
    for (const pugi::xml_node& node : effects.child("animations").children()) {
        if (node.type() != pugi::node_element) continue;
        const std::string name = node.attribute("name").as_string();
        ZAR::G_ANIMATION animation;
        if (name.empty() || !animation.Load(node)) {
            std::fprintf(stderr,
                         "effects: the animation <%s name=\"%s\"> needs a name and an "
                         "\"ANIMATION\"; left out\n",
                         node.name(), name.c_str());
            continue;
        }
        // The texture is acquired on the map's entry because the local copy ends with this pass. A
        // repeated name overwrites the earlier animation.
        ZAR::G_ANIMATION& stored = effectsAnimations[name];
        stored = animation;
        stored.AcquireTexture();
    }
    if (!selectionNumberStyle.Load(effects.child("font_selected"), fonts))
        std::fprintf(stderr, "effects: \"font_selected\" names no font of the fonts list\n");
    effectsSettings.LoadFromXml(effects.child("settings"));
    // Done after the loop, since storing the animation would overwrite the colour.
    if (const auto hint = effectsAnimations.find("hint"); hint != effectsAnimations.end())
        hint->second.SetQuadColor(kHiddenHint);
    return true;
}

// Gives a pointer into the map, not a copy, valid only while that entry exists; nullptr for an
// unknown name.
const ZAR::G_ANIMATION* gcGridSettings::FindAnimation(const std::string& name) const {
    const auto found = effectsAnimations.find(name);
    return found == effectsAnimations.end() ? nullptr : &found->second;
}
