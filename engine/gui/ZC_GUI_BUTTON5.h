#pragma once

#include <memory>
#include <string>

#include "engine/graphics/ZS_QUAD.h"
#include "engine/gui/WidgetTexture.h"
#include "engine/gui/ZC_GUI_OBJECT.h"

namespace ZAR {

// A push button drawn from a strip of five equal frames: 0 normal, 1 hovered, 2 pressed, 3 not
// shown, 4 disabled. Centred on its position. Its focus flag means the pointer is over it; it
// reads the pointer from the input state.
class ZC_GUI_BUTTON5 : public ZC_GUI_OBJECT {
public:
    enum State : int32_t { kNormal = 0, kHovered = 1, kPressed = 2, kDisabled = 4 };
    static constexpr int kFrames = 5;
    static constexpr float kHoverCheckPeriod = 0.1f;

    ZC_GUI_BUTTON5(int32_t id, std::string textureName);

    // Normal state and frame.
    void ResetState();
    // State and frame; the enabled flag stays (in state 4 the pointer changes nothing).
    void SetState(int32_t state);
    int32_t State() const { return state_; }
    const ZS_QUAD* Quad() const { return quad_.get(); }
    const std::string& TextureName() const { return texture_.name; }

    // Every 0.1 s the hover check, reporting nothing.
    ZS_GUI_EVENT* Update() override;
    // The hover check; its enter (3) or leave (4) when it changed the state.
    ZS_GUI_EVENT* OnMouseMove() override;
    // A left press while hovered: pressed, 7.
    ZS_GUI_EVENT* OnMouseDown() override;
    // A left release while pressed: the click (8), hovered again when the pointer is still on it.
    ZS_GUI_EVENT* OnMouseUp() override;
    // Then normal (enabled) or disabled, whatever the state was.
    void SetEnabled(bool flag) override;
    void Draw() override;
    void LoadResources() override;
    void UnloadResources() override;
    void SetAlpha(float alpha) override;

private:
    bool PointerInside() const;
    // Enter or leave by the pointer; the code it set (0 when nothing changed).
    int32_t HoverCheck();

    int32_t state_ = kNormal;
    std::unique_ptr<ZS_QUAD> quad_;
    WidgetTexture texture_;
    float hoverTimer_ = 0.0f;
};

}  // namespace ZAR
