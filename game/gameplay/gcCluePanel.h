#pragma once

#include <cstdint>
#include <pugixml.hpp>
#include <string>

#include "engine/math/Vector.h"
#include "engine/graphics/G_ANIMATION.h"
#include "game/gameplay/gcClueNumbers.h"

namespace ZAR {
class ZC_FONT;
class ZC_FONT_LIBRARY;
}  // namespace ZAR

// Draws the clue numbers of one direction: the row numbers left of the grid (orientation 1)
// or the column numbers above it (orientation 0), lined up with the cells across the block
// gaps, in one colour or, once crossed, in another under the run's cross animation.
class gcCluePanel {
public:
    static constexpr int32_t kColumns = 0;
    static constexpr int32_t kRows = 1;

    explicit gcCluePanel(int32_t orientation);

    // Reads the panel element ("font", "font_color", "font_cross", "interval", "shift_first",
    // and the cross animation from its children). False when the element or an attribute is
    // missing.
    bool Load(const pugi::xml_node& element, int32_t blockShift, int32_t cellStep,
              int32_t lineCount, int32_t blockSize);
    // Gives every run a copy of the cross animation placed at its number's slot.
    void Layout(ClueLines* lines);
    void Update();
    void DrawNumbers();
    void DrawCrosses();
    // Looks the font up by name; none when the name is unknown.
    void AcquireTextures(const ZAR::ZC_FONT_LIBRARY* fonts);
    void ReleaseTextures();

    // The slot of the fromBoard-th number (0 nearest the board) of line `line`.
    ZAR::ZS_VECTOR2i Slot(int32_t line, int32_t fromBoard) const;
    bool CanDrawNumbers() const { return font != nullptr && lines != nullptr; }

    int32_t orientation;
    ZAR::ZC_FONT* font = nullptr;
    ClueLines* lines = nullptr;
    uint32_t crossColor = 0xFFFFFFFF;
    uint32_t color = 0xFFFFCC00;
    std::string fontName;
    ZAR::G_ANIMATION crossAnimation;
    ZAR::ZS_VECTOR2 firstShift;
    int32_t interval = 10;
    float cornerX = 0.0f;
    float cornerY = 0.0f;
    int32_t blockShift = 0;
    int32_t cellStep = 0;
    int32_t lineCount = 0;
    int32_t blockSize = 0;

private:
    // Calls visit(run, slot) for every run, the numbers of a line from the board outwards.
    template <class Visit>
    void ForEachSlot(Visit&& visit) const;
};
