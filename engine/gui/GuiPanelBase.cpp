#include "engine/gui/GuiPanelBase.h"

#include <cmath>
#include <limits>

namespace ZAR {

namespace {

// Truncated toward zero and held within 32 bits.
int32_t WholeOffset(float value) {
    if (std::isnan(value)) return 0;
    const float t = std::trunc(value);
    if (t >= 2147483520.0f) return std::numeric_limits<int32_t>::max();
    if (t <= -2147483520.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(t);
}

}  // namespace

ZS_GUI_EVENT* GuiPanelBase::OnMouseMove() {
    int32_t code = GUI_EVENT_NONE;
    const bool inside = HitTestArea(&area_, pointerX, pointerY);
    if (inside && !hovered_) {
        Notify(enterCallback);
        code = GUI_EVENT_ENTER;
        hovered_ = true;
    } else if (!inside && hovered_) {
        Notify(leaveCallback);
        code = GUI_EVENT_LEAVE;
        hovered_ = false;
    }
    if (dragging_ && movable) {
        SetPosition(pointerX - static_cast<float>(grabOffsetX_),
                    pointerY - static_cast<float>(grabOffsetY_), 0.0f);
        Notify(grabCallback);
        code = GUI_EVENT_DRAG;
    }
    return Report(code);
}

ZS_GUI_EVENT* GuiPanelBase::OnMouseDown() {
    if (!LeftButtonPressed()) return nullptr;
    if (!hovered_) {
        focus = false;
        return nullptr;
    }
    dragging_ = true;
    focus = true;
    grabOffsetX_ = WholeOffset(pointerX - transform.posX);
    grabOffsetY_ = WholeOffset(pointerY - transform.posY);
    Notify(pressCallback);
    return Report(GUI_EVENT_PRESS);
}

ZS_GUI_EVENT* GuiPanelBase::OnMouseUp() {
    if (!LeftButtonReleased()) return nullptr;
    // Any left release lets go, or a release after a move that outran the panel would leave
    // it stuck to the pointer; only a release over the focused panel is a click.
    dragging_ = false;
    if (!hovered_ || !focus) return nullptr;
    Notify(releaseCallback);
    return Report(GUI_EVENT_CLICK);
}

}  // namespace ZAR
