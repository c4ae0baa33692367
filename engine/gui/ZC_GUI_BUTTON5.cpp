/*
 * Runs a push button whose state number is also the frame shown from its strip. HoverCheck decides
 * enter and leave for both mouse moves and a timed check in Update, so a button that moves under a
 * resting pointer still reacts. A press needs the focus that an enter gives, and a click needs a
 * press still standing. Without the quad that LoadResources builds, the pointer has no effect.
 */
#include "engine/gui/ZC_GUI_BUTTON5.h"

#include "engine/core/ZS_ENGINE_CALLBACKS.h"
#include "engine/render/ZS_TEXTURE.h"
#include "engine/text/HotSpot.h"

namespace ZAR {

ZC_GUI_BUTTON5::ZC_GUI_BUTTON5(int32_t id, std::string textureName)
    : ZC_GUI_OBJECT(id), texture_(std::move(textureName)) {
    type = GUI_TYPE_BUTTON5;
}

void ZC_GUI_BUTTON5::SetState(int32_t state) {
    state_ = state;
    if (quad_) quad_->SelectFrame(kFrames, state);
}

void ZC_GUI_BUTTON5::ResetState() {
    SetState(kNormal);
}

bool ZC_GUI_BUTTON5::PointerInside() const {
    if (!quad_) return false;
    float x = 0.0f, y = 0.0f;
    if (!PointerPosition(x, y)) return false;
    InverseTransformPoint(x, y, transform);
    // The comparisons are strict, so a point exactly on an edge is outside.
    return 0.0f < x && x < quad_->QuadWidth() && 0.0f < y && y < quad_->QuadHeight();
}

int32_t ZC_GUI_BUTTON5::HoverCheck() {
    if (PointerInside()) {
        // Only a normal button can be entered; a pressed or disabled one keeps its state.
        if (state_ != kNormal) return GUI_EVENT_NONE;
        SetState(kHovered);
        Notify(enterCallback);
        event.code = GUI_EVENT_ENTER;
        focus = true;
        return GUI_EVENT_ENTER;
    }
    // A pressed button also falls back to normal when left, so letting go afterwards is no click.
    if (state_ != kHovered && state_ != kPressed) return GUI_EVENT_NONE;
    SetState(kNormal);
    Notify(leaveCallback);
    event.code = GUI_EVENT_LEAVE;
    focus = false;
    return GUI_EVENT_LEAVE;
}

ZS_GUI_EVENT* ZC_GUI_BUTTON5::Update() {
    hoverTimer_ += FrameDelta();
    if (hoverTimer_ >= kHoverCheckPeriod) {
        // The result is dropped, but the enter and leave callbacks have already run.
        HoverCheck();
        hoverTimer_ = 0.0f;
    }
    return nullptr;
}

ZS_GUI_EVENT* ZC_GUI_BUTTON5::OnMouseMove() {
    if (!quad_) return nullptr;
    return Report(HoverCheck());
}

ZS_GUI_EVENT* ZC_GUI_BUTTON5::OnMouseDown() {
    if (!quad_ || !focus || state_ != kHovered || !LeftButtonPressed()) return nullptr;
    SetState(kPressed);
    Notify(pressCallback);
    return Report(GUI_EVENT_PRESS);
}

ZS_GUI_EVENT* ZC_GUI_BUTTON5::OnMouseUp() {
    if (!quad_ || !focus || state_ != kPressed || !LeftButtonReleased()) return nullptr;
    // The test only picks the next state; the click is reported either way.
    SetState(PointerInside() ? kHovered : kNormal);
    Notify(releaseCallback);
    return Report(GUI_EVENT_CLICK);
}

void ZC_GUI_BUTTON5::SetEnabled(bool flag) {
    ZC_GUI_OBJECT::SetEnabled(flag);
    SetState(flag ? kNormal : kDisabled);
}

void ZC_GUI_BUTTON5::Draw() {
    if (quad_ && visible) quad_->DrawMesh();
}

void ZC_GUI_BUTTON5::LoadResources() {
    if (!quad_) {
        ZS_TEXTURE* texture = texture_.Acquire();
        if (!texture) return;
        auto quad = std::make_unique<ZS_QUAD>();
        // A strip 500 wide gives frames of 100.
        const float frameWidth = static_cast<float>(texture->width) / kFrames;
        quad->SetTextureRect(texture, frameWidth, static_cast<float>(texture->height), 0.0f, 0.0f,
                             1.0f, 1.0f, false, &transform);
        quad_ = std::move(quad);
        // Shows the state set before the quad existed, such as disabled.
        SetState(state_);
        quad_->SetHotSpot(0.0f, 0.0f, kHotSpotCentre);
    } else if (!texture_.IsReal()) {
        texture_.AcquireInto(quad_.get());
    }
    SetAlpha(alpha);
}

void ZC_GUI_BUTTON5::UnloadResources() {
    // The quad stays, so the next load only has to put the texture back into it.
    if (texture_.IsReal()) texture_.ReleaseInto(quad_.get());
}

void ZC_GUI_BUTTON5::SetAlpha(float value) {
    SetMeshAlpha(quad_.get(), value);
}

}  // namespace ZAR
