#pragma once

#include <memory>

#include "engine/gui/ZC_GUI_OBJECT.h"
#include "engine/gui/ZS_HIT_AREA.h"

namespace ZAR {

// What the plain and the nine-slice panel share: entering and leaving by the hit area, a left
// press that focuses and grabs, a release, and following the pointer while grabbed when
// movable. They read the pointer copy of the move dispatch.
class GuiPanelBase : public ZC_GUI_OBJECT {
public:
    // Enter (3) or leave (4) by the area; while grabbed and movable it follows the pointer,
    // calls the grab callback and reports the drag (9) instead.
    ZS_GUI_EVENT* OnMouseMove() override;
    // A left press: over the panel it focuses, grabs and reports the press (7); elsewhere it
    // only clears the focus.
    ZS_GUI_EVENT* OnMouseDown() override;
    // A left release lets go; over the focused panel it reports the click (8).
    ZS_GUI_EVENT* OnMouseUp() override;

    float Width() const { return width_; }
    float Height() const { return height_; }
    const ZS_HIT_AREA& Area() const { return area_; }
    bool IsHovered() const { return hovered_; }
    bool IsDragging() const { return dragging_; }

    bool movable;
    // Given by the description's "SCRIPTS" with the panel as its user value; called, when it
    // has a function, with the panel on every drag step.
    std::unique_ptr<ZS_CALLBACK> grabCallback;

protected:
    GuiPanelBase(int32_t id, bool isMovable) : ZC_GUI_OBJECT(id), movable(isMovable) {}

    float width_ = 0.0f;
    float height_ = 0.0f;
    ZS_HIT_AREA area_;  // kind 0 (never hits) until the first load
    int32_t grabOffsetX_ = 0;
    int32_t grabOffsetY_ = 0;
    bool hovered_ = false;
    bool dragging_ = false;
};

}  // namespace ZAR
