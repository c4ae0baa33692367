#pragma once

#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <vector>

#include "engine/graphics/G_ANIMATION.h"
#include "engine/math/Vector.h"
#include "engine/scene/ZC_BOT_QUEUE.h"
#include "engine/scene/gListener.h"
#include "game/gameplay/gcElement.h"

namespace ZAR {
class gBroadcaster;
}

// The error markers of the board frame: a grid of slots, one marker per error the level
// accepts (a wrong cell, event 19), each appearing "ping" seconds after the one before; the
// slots from the level's maximum on show a lock. Undoing a stroke (event 22) takes back one
// marker per wrong cell, a pending one first.
class gcErrorPanel : public ZAR::gListener {
public:
    explicit gcErrorPanel(ZAR::gBroadcaster& hub);
    ~gcErrorPanel();
    gcErrorPanel(const gcErrorPanel&) = delete;
    gcErrorPanel& operator=(const gcErrorPanel&) = delete;

    // "pos", "grid" (at least one column and one row), "interval", "ping" and the animations
    // "sprite" and "sprite_lock" are required, "background" is not. False, with one stderr
    // line, when something required is missing.
    bool Load(const pugi::xml_node& element);
    void AcquireTextures();
    void ReleaseTextures();
    void Update();
    // When visible: the background, the markers, then the lock on every slot from the maximum on.
    void Draw();

    // One more error: a marker after the pending ones; nothing once the maximum is reached.
    void AddError();
    // Takes back one error per wrong cell of the list: the newest pending marker, else the
    // newest shown one.
    void RemoveErrors(const CellList& cells);
    // No markers, none pending, count 0.
    void Clear();
    // The upper left corner of slot n (0 first), row by row.
    ZAR::ZS_VECTOR2 SlotPosition(int32_t slot) const;
    int32_t SlotCount() const { return columns * rows; }
    size_t ShownMarkers() const { return markers_.size(); }
    size_t PendingMarkers() const { return pending_.Count(); }
    const std::vector<std::unique_ptr<ZAR::G_ANIMATION>>& Markers() const { return markers_; }

    ZAR::ZS_VECTOR2 origin;
    int32_t maximum = 0;  // the errors the level allows
    int32_t count = 0;    // the errors accepted so far
    float ping = 0.0f;
    int32_t columns = 1;
    int32_t rows = 1;
    ZAR::ZS_VECTOR2i interval;
    int32_t markerWidth = 0;
    int32_t markerHeight = 0;
    bool visible = true;
    ZAR::G_ANIMATION marker;
    ZAR::G_ANIMATION background;
    ZAR::G_ANIMATION lock;

private:
    static void OnCellWrong(void* self, gcElement* cell);
    static void OnOpenUndone(void* self, const CellList* cells);
    static void OnPingDone(void* self);
    void AddMarker();

    ZAR::gBroadcaster& hub_;
    bool hasBackground_ = false;
    std::vector<std::unique_ptr<ZAR::G_ANIMATION>> markers_;
    ZAR::ZC_BOT_QUEUE pending_;
};
