/*
 * Lays two repeating bands over the board, one across and one down, so that they cross at the last
 * cell of the selection. Load must come first, since AcquireTextures does nothing until the
 * settings are known; it then sizes the bands and fixes one coordinate of each. Follow supplies
 * the other coordinate, driven by the hub's selection events, and Draw tests the one visible flag
 * that the events switch.
 */
#include "game/gameplay/gcHighlight.h"

#include "engine/scene/gBroadcaster.h"
#include "engine/text/HotSpot.h"
#include "game/gameplay/GameplayEvents.h"
#include "game/gameplay/RepeatedTexture.h"
#include "game/gameplay/gcElement.h"
#include "game/gameplay/gcGridSettings.h"

gcHighlight::gcHighlight(ZAR::gBroadcaster& hub) : hub_(hub) {
    Subscribe(GEGame::kSelectionResetting, this, &gcHighlight::OnHide);
    Subscribe(GEGame::kGridLeft, this, &gcHighlight::OnHide);
    Subscribe(GEGame::kSelectionChanged, this, &gcHighlight::OnSelectionChanged);
    hub_.AddListener(this);
}

gcHighlight::~gcHighlight() {
    hub_.RemoveListener(this);
}

bool gcHighlight::Load(const pugi::xml_node& element, const gcGridSettings& settings) {
    const pugi::xml_attribute across = element.attribute("horisontal");
    const pugi::xml_attribute down = element.attribute("vertical");
    const pugi::xml_attribute shiftText = element.attribute("shift");
    if (!element || !across || !down || !shiftText) return false;
    // Only the address is kept, so the settings must outlive this object; the board sizes are read
    // later, in AcquireTextures.
    settings_ = &settings;
    horizontal = ZAR::G_SPRITE(across.as_string());
    vertical = ZAR::G_SPRITE(down.as_string());
    shift.Parse(shiftText.as_string());
    visible = false;
    return true;
}

void gcHighlight::AcquireTextures() {
    if (!settings_) return;
    const gcGridSettings& s = *settings_;
    horizontal.AcquireTexture();
    vertical.AcquireTexture();
    // These anchors let posY of the row band and posX of the column band take a cell's centre
    // without any offset.
    horizontal.SetHotSpot(0.0f, 0.0f, ZAR::kHotSpotMiddleLeft);
    vertical.SetHotSpot(0.0f, 0.0f, ZAR::kHotSpotUpperMiddle);
    gameplay::StretchRepeated(horizontal, static_cast<float>(s.boardWidth),
                              static_cast<float>(s.cellSize.y));
    gameplay::StretchRepeated(vertical, static_cast<float>(s.cellSize.x),
                              static_cast<float>(s.boardHeight));
    horizontal.transform->posX = s.cornerX;
    vertical.transform->posY = s.cornerY;
}

void gcHighlight::ReleaseTextures() {
    horizontal.ReleaseTexture();
    vertical.ReleaseTexture();
}

void gcHighlight::Follow(const gcElement& cell) {
    visible = true;
    horizontal.transform->posY = cell.transform.posY;
    vertical.transform->posX = cell.transform.posX;
}

void gcHighlight::Draw() {
    if (!visible) return;
    horizontal.Draw();
    vertical.Draw();
}

void gcHighlight::OnHide(void* self) {
    static_cast<gcHighlight*>(self)->visible = false;
}

void gcHighlight::OnSelectionChanged(void* self, gcElement* cell, GEElement::Type) {
    // Without a cell the bands stay where they are, shown or hidden.
    if (cell) static_cast<gcHighlight*>(self)->Follow(*cell);
}
