#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Transform.h"
#include "engine/graphics/G_ANIMATION.h"
#include "engine/graphics/G_SPRITE.h"
#include "engine/scene/ZC_BOT_QUEUE.h"
#include "game/gameplay/GEElement.h"

class gcCommand_Open;
class gcElement;
struct gcGridSettings;

// The board's ordered lists of cells (not owned).
using CellList = std::vector<gcElement*>;

// What a cell calls when it opens: (pending command, the cell, whether the tool was right).
using CellOpenReport = void (*)(gcCommand_Open* command, gcElement* cell, uint8_t correct);

// One cell of the grid: its place, its solution type and whether it has been opened. The board
// owns the cells; an opening is scheduled as a tick in the cell's bot queue.
class gcElement {
public:
    gcElement(GEElement::Type type, int32_t row, int32_t column);
    gcElement(const gcElement&) = delete;
    gcElement& operator=(const gcElement&) = delete;

    // Copies the effects animations "square" and "cross" and the level's selection sprites,
    // each placed on the cell's transform.
    void LoadSkin(const gcGridSettings& settings);
    // Drops the texture references of the cell's sprites and animations.
    void ReleaseSkin();

    // Schedules the opening after `delay` seconds; refused (false, nothing changed) when the
    // cell is opened or busy.
    bool OpenWithDelay(GEElement::Type tool, float delay, gcCommand_Open* command,
                       CellOpenReport function);
    // Reveals the cell by its true type and reports to the pending function.
    void Open();
    // Plays a copy of the animation on the cell from its start.
    void PlayEffect(const ZAR::G_ANIMATION& animation);
    void StopEffect() { effectAnimation.playing = false; }

    bool IsBusy() const { return !botQueue.IsEmpty(); }
    // The pending opening, then the three animations.
    void Update();

    int32_t column;
    int32_t row;
    GEElement::Type type;
    ZAR::ZS_TRANSFORM3 transform;
    ZAR::ZC_BOT_QUEUE botQueue;
    bool blocked = false;
    bool bonus = false;
    bool opened = false;
    bool correct = false;
    float boxLeft = 0.0f;
    float boxTop = 0.0f;
    int32_t boxWidth = 0;
    int32_t boxHeight = 0;
    ZAR::G_SPRITE fillSelectionSprite;
    ZAR::G_SPRITE crossSelectionSprite;
    ZAR::G_ANIMATION squareAnimation;
    ZAR::G_ANIMATION crossAnimation;
    ZAR::G_ANIMATION effectAnimation;
    gcCommand_Open* pendingCommand = nullptr;
    CellOpenReport pendingFunction = nullptr;
};
