#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/ZS_CALLBACK.h"
#include "engine/gui/ZC_GUI_OBJECT.h"
#include "engine/gui/ZS_HIT_AREA.h"
#include "engine/math/Vector.h"

namespace ZAR {

// A slider along any straight segment between two end buttons, with a value range, a step
// and a thumb. The first button takes a step off, the second adds one, the thumb is dragged
// and snaps to whole steps. The widget sits at the segment's middle; the buttons and the
// thumb are transforms relative to it. The focus flag means the pointer is near the segment.
class ZC_BASESLIDER : public ZC_GUI_OBJECT {
public:
    enum Element : int { kFirstButton = 0, kSecondButton = 1, kThumb = 2 };
    enum ElementState : int32_t { kIdle = 0, kHovered = 1, kPressed = 2 };

    // The button distance is in cells: the thumb stays that many cells from each button.
    ZC_BASESLIDER(int32_t id, float buttonDistance, float minimum, float maximum, float step,
                  float value, float startX, float startY, float endX, float endY, float radius,
                  float cellSize);
    ~ZC_BASESLIDER() override;

    // The value held within the range (NaN gives the minimum), the thumb placed at it, then
    // the value-changed callback with its user value.
    virtual void SetValue(float v);

    // Hover states follow the pointer near the segment; a held thumb is dragged (code 10).
    ZS_GUI_EVENT* OnMouseMove() override;
    // A left press presses the hovered element (code 7); then the press callback.
    ZS_GUI_EVENT* OnMouseDown() override;
    // A left release ends a press: a button steps the value, the thumb keeps its snapped
    // value (code 10); then the release callback.
    ZS_GUI_EVENT* OnMouseUp() override;
    // The same steps from the left button's counter every frame; while an element is pressed
    // it reports at once, with code 0 when nothing changed, which ends the update dispatch.
    ZS_GUI_EVENT* Update() override;

    // Whether the input state's pointer lies within 5 per cent of the segment's length of it
    // (the sum of its distances to the two ends against the segment's length).
    bool IsNear() const;

    float Value() const { return value_; }
    float Minimum() const { return minimum_; }
    float Maximum() const { return maximum_; }
    float Step() const { return step_; }
    float ButtonDistance() const { return buttonDistance_; }
    float CellSize() const { return cellSize_; }
    ZS_VECTOR2 Start() const { return {startX_, startY_}; }
    ZS_VECTOR2 End() const { return {endX_, endY_}; }
    ZS_VECTOR2 Direction() const { return direction_; }
    ElementState State(Element e) const { return states_[e]; }
    bool IsHolding() const { return holding_; }
    const ZS_TRANSFORM3& ElementTransform(Element e) const { return transforms_[e]; }
    ZS_VECTOR2 ElementPosition(Element e) const {
        return {transforms_[e].posX, transforms_[e].posY};
    }

    // Given by the description's "SCRIPTS"; its user value is the slider.
    std::unique_ptr<ZS_CALLBACK> valueChangedCallback;

protected:
    // Puts the widget at the segment's middle, the buttons half a cell inside its ends, and
    // lays out the range for that cell size; then sets the value again.
    void Place(float cellSize);
    // The start and end points, moved by the caller (the thirteen-cell slider moves them in).
    void SetSegment(float startX, float startY, float endX, float endY);
    // The offset and step vectors for the buttons' places and the range.
    void LayOutRange();
    // The thumb follows the pointer along the segment and snaps; code 10.
    int32_t Drag();
    ZS_GUI_EVENT* ReportNow(int32_t code);

    float buttonDistance_ = 0.0f;  // D, in pixels
    float describedDistance_ = 0.0f;  // in cells
    float minimum_ = 0.0f, maximum_ = 0.0f, step_ = 0.0f, value_ = 0.0f;
    float startX_ = 0.0f, startY_ = 0.0f, endX_ = 0.0f, endY_ = 0.0f;
    float cellSize_ = 0.0f;
    std::array<ElementState, 3> states_ = {kIdle, kIdle, kIdle};
    bool holding_ = false;
    float bounds_[4] = {};  // left, top, right, bottom round both buttons, widened by the radius
    ZS_VECTOR2 stepVector_;
    ZS_VECTOR2 offsetVector_;
    ZS_VECTOR2 direction_;
    std::array<ZS_TRANSFORM3, 3> transforms_;
    std::array<ZS_HIT_AREA, 3> areas_;
    float radius_ = 0.0f;

private:
    bool Hit(Element e) const;
    void Release(Element e);
    // An idle or hovered element's frame step: idle to hovered (code 3, when it may), hovered
    // to idle (code 4) or, on a left press, to pressed: then an event to report at once.
    ZS_GUI_EVENT* StepHover(Element e, bool hit, bool mayHover, int32_t& code);
    // One button's frame step; an event to report at once, or none to go on.
    ZS_GUI_EVENT* UpdateButton(Element e, float delta, bool mayHover, int32_t& code);
    ZS_GUI_EVENT* UpdateThumb(int32_t& code);
    ZS_VECTOR2 ScreenPoint(float x, float y) const;
};

}  // namespace ZAR
