/*
 * Counts wrong cells and shows each as a marker in a grid of slots. A wrong cell arrives from the
 * hub and is counted at once, but its marker waits as a tick in a queue that Update runs; an
 * undone stroke takes errors back in the reverse order. The count equals the pending ticks plus
 * the shown markers, and code that changes one of them must keep that sum.
 */
#include "game/gameplay/gcErrorPanel.h"

#include <cstdio>

#include "engine/scene/ZCBot_Tick.h"
#include "engine/scene/gBroadcaster.h"
#include "engine/text/NumberText.h"
#include "game/gameplay/GameplayEvents.h"

gcErrorPanel::gcErrorPanel(ZAR::gBroadcaster& hub) : hub_(hub) {
    Subscribe(GEGame::kCellWrong, this, &gcErrorPanel::OnCellWrong);
    Subscribe(GEGame::kOpenUndone, this, &gcErrorPanel::OnOpenUndone);
    hub_.AddListener(this);
}

gcErrorPanel::~gcErrorPanel() {
    hub_.RemoveListener(this);
}

bool gcErrorPanel::Load(const pugi::xml_node& element) {
    const char* const attributes[] = {"pos", "grid", "interval", "ping"};
    for (const char* name : attributes)
        if (!element.attribute(name)) {
            std::fprintf(stderr, "\"error_panel\": \"%s\" is required\n", name);
            return false;
        }
    ZAR::ZS_VECTOR2i grid;
    grid.Parse(element.attribute("grid").as_string());
    // SlotPosition divides by the number of columns, so zero must not get past this point.
    if (grid.x < 1 || grid.y < 1) {
        std::fprintf(stderr, "\"error_panel\": \"grid\" needs at least one column and one row\n");
        return false;
    }
    // The checks above leave the panel as it was when they refuse; from here on a failed load has
    // already replaced both animations.
    marker = ZAR::G_ANIMATION();
    lock = ZAR::G_ANIMATION();
    if (!marker.Load(element.child("sprite")) || !lock.Load(element.child("sprite_lock"))) {
        std::fprintf(stderr,
                     "\"error_panel\": the animations \"sprite\" and \"sprite_lock\" "
                     "are required\n");
        return false;
    }
    Clear();
    origin.Parse(element.attribute("pos").as_string());
    columns = grid.x;
    rows = grid.y;
    interval.Parse(element.attribute("interval").as_string());
    ZAR::TryParseFloat(element.attribute("ping").as_string(), ping);
    background = ZAR::G_ANIMATION();
    hasBackground_ = background.Load(element.child("background"));
    return true;
}

void gcErrorPanel::AcquireTextures() {
    marker.AcquireTexture();
    lock.AcquireTexture();
    if (hasBackground_) background.AcquireTexture();
    // The sizes are read once the textures are in, because SlotPosition adds them to the interval.
    markerWidth = static_cast<int32_t>(marker.Width());
    markerHeight = static_cast<int32_t>(marker.Height());
    for (auto& shown : markers_) shown->AcquireTexture();
}

void gcErrorPanel::ReleaseTextures() {
    for (ZAR::G_ANIMATION* animation : {&marker, &lock, &background}) animation->ReleaseTexture();
    for (auto& shown : markers_) shown->ReleaseTexture();
}

ZAR::ZS_VECTOR2 gcErrorPanel::SlotPosition(int32_t slot) const {
    // With 5 columns, interval 2 and markers 20 wide and high, slot 7 is column 2 of row 1: 44
    // right of the origin and 22 below it.
    return {origin.x + static_cast<float>((slot % columns) * (interval.x + markerWidth)),
            origin.y + static_cast<float>((slot / columns) * (interval.y + markerHeight))};
}

void gcErrorPanel::AddError() {
    // The count includes markers still pending, so a quick series of errors cannot pass the
    // maximum. With maximum 3 the fourth error is dropped.
    if (count + 1 > maximum) return;
    ++count;
    auto* tick = new ZAR::ZCBot_Tick(ping);
    tick->userValue = this;
    tick->completion = &gcErrorPanel::OnPingDone;
    pending_.Add(tick);
}

void gcErrorPanel::OnPingDone(void* self) {
    static_cast<gcErrorPanel*>(self)->AddMarker();
}

void gcErrorPanel::AddMarker() {
    auto shown = std::make_unique<ZAR::G_ANIMATION>(marker);
    // Markers are removed from the end only, so the size of the list is the next free slot.
    const ZAR::ZS_VECTOR2 slot = SlotPosition(static_cast<int32_t>(markers_.size()));
    shown->transform->posX = slot.x;
    shown->transform->posY = slot.y;
    shown->transform->posZ = 0.0f;
    shown->Restart();
    markers_.push_back(std::move(shown));
}

void gcErrorPanel::RemoveErrors(const CellList& cells) {
    for (const gcElement* cell : cells) {
        if (!cell || cell->correct) continue;
        // With one marker pending, two shown and two wrong cells, the pending one and the newest
        // shown one go, and the count falls from 3 to 1. When neither kind is left the count
        // stays.
        if (!pending_.IsEmpty())
            pending_.DeleteLast();
        else if (!markers_.empty())
            markers_.pop_back();
        else
            continue;
        --count;
    }
}

void gcErrorPanel::Clear() {
    markers_.clear();
    pending_.DeleteAll();
    count = 0;
}

void gcErrorPanel::Update() {
    if (hasBackground_) background.Update();
    for (auto& shown : markers_) shown->Update();
    // Runs after the loop over the markers, so a marker added now gets its first update in the
    // next frame.
    pending_.Update();
}

void gcErrorPanel::Draw() {
    if (!visible) return;
    if (hasBackground_) background.Draw();
    for (auto& shown : markers_) shown->Draw();
    // With 10 slots and maximum 7 the locks go on slots 9, 8 and 7. The second test ends the loop
    // at slot 0 should the maximum be negative.
    for (int32_t slot = SlotCount() - 1; slot >= maximum && slot >= 0; --slot) {
        const ZAR::ZS_VECTOR2 place = SlotPosition(slot);
        ZAR::ZC_MESH::DrawAt(lock, place.x, place.y, 0.0f, 1.0f, 1.0f);
    }
}

void gcErrorPanel::OnCellWrong(void* self, gcElement*) {
    static_cast<gcErrorPanel*>(self)->AddError();
}

void gcErrorPanel::OnOpenUndone(void* self, const CellList* cells) {
    if (cells) static_cast<gcErrorPanel*>(self)->RemoveErrors(*cells);
}
