/*
 * Lays out and draws the clue numbers of one direction. Every pass goes through ForEachSlot, which
 * pairs each run with a position computed afresh by Slot, so numbers and crosses agree on their
 * places. Layout stores the run lists by pointer and fills in each run's animation; it has to be
 * called again after the runs are rebuilt, because new runs start with an empty animation. Numbers
 * also need the font that AcquireTextures looks up.
 */
#include "game/gameplay/gcCluePanel.h"

#include "engine/math/Color.h"
#include "engine/graphics/ZC_FONT.h"
#include "engine/graphics/ZC_FONT_LIBRARY.h"
#include "game/gameplay/BoardGeometry.h"

gcCluePanel::gcCluePanel(int32_t orientation) : orientation(orientation) {}

bool gcCluePanel::Load(const pugi::xml_node& element, int32_t shift, int32_t step, int32_t count,
                       int32_t block) {
    if (!element) return false;
    const char* required[] = {"font", "font_color", "font_cross", "interval", "shift_first"};
    // All attributes are checked before any field is written, so a failed load leaves the panel as
    // it was.
    for (const char* name : required)
        if (!element.attribute(name)) return false;
    blockShift = shift;
    cellStep = step;
    lineCount = count;
    blockSize = block;
    fontName = element.attribute("font").as_string();
    color = ZAR::ParseHexColor(element.attribute("font_color").as_string());
    crossColor = ZAR::ParseHexColor(element.attribute("font_cross").as_string());
    interval = element.attribute("interval").as_int();
    firstShift.Parse(element.attribute("shift_first").as_string());
    crossAnimation = ZAR::G_ANIMATION();
    crossAnimation.Load(element);
    return true;
}

ZAR::ZS_VECTOR2i gcCluePanel::Slot(int32_t line, int32_t fromBoard) const {
    ZAR::ZS_VECTOR2i slot;
    // The two axes swap roles: a row panel takes y from the line and x from the number's distance
    // to the board, a column panel the reverse.
    if (orientation == kRows) {
        slot.y =
            gameplay::ClueLineSlot(cornerY + firstShift.y, line, cellStep, blockSize, blockShift);
        slot.x = gameplay::ClueNumberSlot(cornerX, firstShift.x, fromBoard, interval);
    } else {
        slot.x =
            gameplay::ClueLineSlot(cornerX + firstShift.x, line, cellStep, blockSize, blockShift);
        slot.y = gameplay::ClueNumberSlot(cornerY, firstShift.y, fromBoard, interval);
    }
    return slot;
}

template <class Visit>
void gcCluePanel::ForEachSlot(Visit&& visit) const {
    if (!lines) return;
    for (size_t i = 0; i < lines->size(); ++i) {
        const std::vector<gcClueRun*>& runs = (*lines)[i];
        int32_t fromBoard = 0;
        // Runs are stored from the start of the line, but numbers are stacked from the board
        // outwards, so the walk is backwards: for 3, 1, 2 the 2 gets slot 0, the 1 slot 1 and the
        // 3 slot 2.
        for (auto run = runs.rbegin(); run != runs.rend(); ++run, ++fromBoard)
            visit(**run, Slot(static_cast<int32_t>(i), fromBoard));
    }
}

void gcCluePanel::Layout(ClueLines* newLines) {
    // Comes before the copies below, so they are taken from an animation whose texture has been
    // requested.
    crossAnimation.AcquireTexture();
    lines = newLines;
    ForEachSlot([this](gcClueRun& run, ZAR::ZS_VECTOR2i slot) {
        // The fresh copy resets the position to the loaded offset, so adding the slot does not
        // pile up when Layout runs again.
        run.crossAnimation = crossAnimation;
        run.crossAnimation.transform->posX += static_cast<float>(slot.x);
        run.crossAnimation.transform->posY += static_cast<float>(slot.y);
    });
}

void gcCluePanel::Update() {
    ForEachSlot([](gcClueRun& run, ZAR::ZS_VECTOR2i) {
        if (run.crossed) run.crossAnimation.Update();
    });
}

void gcCluePanel::DrawNumbers() {
    if (!font) return;
    // The font is held by pointer and may serve other text, so its alignment is put back
    // afterwards; the colour stays that of the last number.
    const int32_t savedAlignment = font->alignment;
    font->color = color;
    font->alignment = 4;
    ForEachSlot([this](gcClueRun& run, ZAR::ZS_VECTOR2i slot) {
        font->color = run.crossed ? crossColor : color;
        font->DrawFormat(static_cast<float>(slot.x), static_cast<float>(slot.y), L"%i",
                         {run.length});
    });
    font->alignment = savedAlignment;
}

void gcCluePanel::DrawCrosses() {
    ForEachSlot([](gcClueRun& run, ZAR::ZS_VECTOR2i) {
        if (run.crossed) run.crossAnimation.Draw();
    });
}

void gcCluePanel::AcquireTextures(const ZAR::ZC_FONT_LIBRARY* fonts) {
    // An unknown name or no library leaves null, and DrawNumbers then draws nothing.
    font = fonts ? fonts->Find(fontName) : nullptr;
}

void gcCluePanel::ReleaseTextures() {
    crossAnimation.ReleaseTexture();
}
