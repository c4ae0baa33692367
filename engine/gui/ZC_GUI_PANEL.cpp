/*
 * Shows one texture on one quad. The first load that yields a texture builds the quad, takes the
 * panel's size and hit area from it, and later loads only attach the texture again. Until then
 * drawing does nothing and a size is merely stored, to be replaced by the texture's own.
 */
#include "engine/gui/ZC_GUI_PANEL.h"

#include "engine/text/HotSpot.h"

namespace ZAR {

ZC_GUI_PANEL::ZC_GUI_PANEL(int32_t id, std::string textureName)
    : GuiPanelBase(id, true), texture_(std::move(textureName)) {
    type = GUI_TYPE_PANEL;
}

void ZC_GUI_PANEL::SetSize(int32_t width, int32_t height) {
    width_ = static_cast<float>(width);
    height_ = static_cast<float>(height);
    if (quad_) {
        quad_->SetQuadSize(width_, height_);
        quad_->SetHotSpot(0.0f, 0.0f, kHotSpotCentre);
    }
    if (area_.kind != 0) {
        area_.width = width_;
        area_.height = height_;
    }
}

void ZC_GUI_PANEL::Draw() {
    if (quad_ && visible) quad_->DrawMesh();
}

// Without a texture nothing is built, so a later load tries again from the start.
void ZC_GUI_PANEL::LoadResources() {
    ZS_TEXTURE* texture = texture_.Acquire();
    if (!quad_) {
        if (!texture) return;
        auto quad = std::make_unique<ZS_QUAD>();
        quad->SetTexture(texture, &transform);
        quad->SetHotSpot(0.0f, 0.0f, kHotSpotCentre);
        quad_ = std::move(quad);
        width_ = quad_->QuadWidth();
        height_ = quad_->QuadHeight();
        area_ = ZS_HIT_AREA::Rectangle(width_, height_, &transform);
    } else {
        quad_->AttachTexture(texture);
    }
    // An alpha stored before the quad existed reaches it here.
    SetAlpha(alpha);
}

void ZC_GUI_PANEL::UnloadResources() {
    texture_.ReleaseInto(quad_.get());
}

void ZC_GUI_PANEL::SetAlpha(float value) {
    SetMeshAlpha(quad_.get(), value);
}

}  // namespace ZAR
