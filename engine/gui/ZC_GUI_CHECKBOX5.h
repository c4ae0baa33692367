#pragma once

#include <memory>
#include <string>

#include "engine/graphics/ZS_QUAD.h"
#include "engine/gui/WidgetTexture.h"
#include "engine/gui/ZC_GUI_CHECKBOX_INTERFACE.h"
#include "engine/gui/ZS_HIT_AREA.h"

namespace ZAR {

// A check box drawn from a strip of five equal frames: 0 off, 1 hovered, 2 pressed, 3 the check
// mark (drawn over the box's frame), 4 not shown. Any key or button presses and releases it;
// it reads the pointer copy of the move dispatch.
class ZC_GUI_CHECKBOX5 : public ZC_GUI_CHECKBOX_INTERFACE {
public:
    enum State : int32_t { kOff = 0, kHovered = 1, kPressed = 2, kChecked = 3 };
    static constexpr int kFrames = 5;

    ZC_GUI_CHECKBOX5(int32_t id, std::string textureName);

    bool IsChecked() override { return state_ == kChecked; }
    void SetChecked(bool checked, bool immediate) override;

    ZS_GUI_EVENT* OnMouseMove() override;
    ZS_GUI_EVENT* OnMouseDown() override;
    ZS_GUI_EVENT* OnMouseUp() override;
    void Draw() override;
    // The box and its area become that size; a size given before the first load is kept
    // until the box is built.
    void SetSize(int32_t width, int32_t height) override;
    void LoadResources() override;
    void UnloadResources() override;
    void SetAlpha(float alpha) override;

    int32_t State() const { return state_; }
    bool IsPressed() const { return pressed_; }
    bool IsHoveredWhileChecked() const { return hoveredWhileChecked_; }
    const ZS_QUAD* Quad() const { return quad_.get(); }
    const ZS_HIT_AREA& Area() const { return area_; }

private:
    void ShowFrame(int frame);
    void ApplySize(float width, float height);

    int32_t state_ = kOff;
    bool hoveredWhileChecked_ = false;
    bool pressed_ = false;
    ZS_HIT_AREA area_;
    WidgetTexture texture_;
    std::unique_ptr<ZS_QUAD> quad_;
    bool sizeGiven_ = false;
    float givenWidth_ = 0.0f;
    float givenHeight_ = 0.0f;
};

}  // namespace ZAR
