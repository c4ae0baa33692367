/*
 * Runs a check box in which one state number stands for the check as well as the pointer's
 * progress. A checked box therefore has no room in it for hover and press, and two flags carry
 * these instead. Moves set the hover, a press is remembered in pressed_, and the release makes the
 * change. Draw turns state and flags back into frames.
 */
#include "engine/gui/ZC_GUI_CHECKBOX5.h"

#include "engine/render/ZS_TEXTURE.h"
#include "engine/text/HotSpot.h"

namespace ZAR {

ZC_GUI_CHECKBOX5::ZC_GUI_CHECKBOX5(int32_t id, std::string textureName)
    : ZC_GUI_CHECKBOX_INTERFACE(id), texture_(std::move(textureName)) {
    type = GUI_TYPE_CHECKBOX5;
}

void ZC_GUI_CHECKBOX5::ShowFrame(int frame) {
    if (quad_) quad_->SelectFrame(kFrames, frame);
}

// The look changes at once in either mode, and the hover and press flags stay as they are.
void ZC_GUI_CHECKBOX5::SetChecked(bool checked, bool) {
    state_ = checked ? kChecked : kOff;
    ShowFrame(state_);
}

ZS_GUI_EVENT* ZC_GUI_CHECKBOX5::OnMouseMove() {
    int32_t code = GUI_EVENT_NONE;
    const bool inside = HitTestArea(&area_, pointerX, pointerY);
    if (inside && state_ == kChecked) {
        hoveredWhileChecked_ = true;
        focus = true;
        Notify(enterCallback);
        code = GUI_EVENT_ENTER;
    } else if (inside && state_ == kOff) {
        state_ = kHovered;
        Notify(enterCallback);
        code = GUI_EVENT_ENTER;
        focus = true;
    } else if (!inside && state_ == kChecked) {
        hoveredWhileChecked_ = false;
        // Leaving a checked box drops its press, so a release outside does not uncheck it.
        pressed_ = false;
    } else if (!inside && state_ == kHovered) {
        state_ = kOff;
        pressed_ = false;
        Notify(leaveCallback);
        code = GUI_EVENT_LEAVE;
        focus = false;
    }
    ShowFrame(state_);
    return Report(code);
}

ZS_GUI_EVENT* ZC_GUI_CHECKBOX5::OnMouseDown() {
    if (state_ == kHovered && focus) {
        state_ = kPressed;
        ShowFrame(state_);
    } else if (!(state_ == kChecked && hoveredWhileChecked_)) {
        return nullptr;
    }
    pressed_ = true;
    Notify(pressCallback);
    return Report(GUI_EVENT_PRESS);
}

ZS_GUI_EVENT* ZC_GUI_CHECKBOX5::OnMouseUp() {
    if (!pressed_) return nullptr;
    if (state_ == kChecked) {
        // Unchecking goes to hovered, not off, because a press that is still standing means no
        // move has left the box.
        state_ = kHovered;
    } else if (state_ == kPressed) {
        state_ = kChecked;
    } else {
        return nullptr;
    }
    pressed_ = false;
    ShowFrame(state_);
    Notify(releaseCallback);
    return Report(GUI_EVENT_CLICK);
}

void ZC_GUI_CHECKBOX5::Draw() {
    if (!quad_ || !visible) return;
    if (state_ == kChecked) {
        // The same quad is drawn twice, box first and mark on top; swapping the passes would cover
        // the mark. The pressed frame also needs the hover flag.
        ShowFrame(hoveredWhileChecked_ ? (pressed_ ? kPressed : kHovered) : kOff);
        quad_->DrawMesh();
    }
    ShowFrame(state_);
    quad_->DrawMesh();
}

// Uses the quad without a test, so callers must have one. Hot spot and area are set again with the
// size to keep picture and hit area together.
void ZC_GUI_CHECKBOX5::ApplySize(float width, float height) {
    quad_->SetQuadSize(width, height);
    quad_->SetHotSpot(0.0f, 0.0f, kHotSpotCentre);
    area_ = ZS_HIT_AREA::Rectangle(width, height, &transform);
}

void ZC_GUI_CHECKBOX5::SetSize(int32_t width, int32_t height) {
    givenWidth_ = static_cast<float>(width);
    givenHeight_ = static_cast<float>(height);
    sizeGiven_ = true;
    if (quad_) ApplySize(givenWidth_, givenHeight_);
}

void ZC_GUI_CHECKBOX5::LoadResources() {
    ZS_TEXTURE* texture = texture_.Acquire();
    if (!quad_) {
        if (!texture) return;
        auto quad = std::make_unique<ZS_QUAD>();
        // A strip 250 wide gives frames of 50, which is also the box's size unless SetSize gave
        // another.
        const float frameWidth = static_cast<float>(texture->width) / kFrames;
        const float frameHeight = static_cast<float>(texture->height);
        quad->SetTextureRect(texture, frameWidth, frameHeight, 0.0f, 0.0f, 1.0f, 1.0f, false,
                             &transform);
        quad_ = std::move(quad);
        // A check set before the first load shows from here on.
        ShowFrame(state_);
        ApplySize(sizeGiven_ ? givenWidth_ : frameWidth, sizeGiven_ ? givenHeight_ : frameHeight);
    } else {
        // The quad outlives an unload, so a later load keeps its size and frame and only needs the
        // texture again.
        quad_->AttachTexture(texture);
    }
    SetAlpha(alpha);
}

void ZC_GUI_CHECKBOX5::UnloadResources() {
    texture_.ReleaseInto(quad_.get());
}

void ZC_GUI_CHECKBOX5::SetAlpha(float value) {
    SetMeshAlpha(quad_.get(), value);
}

}  // namespace ZAR
