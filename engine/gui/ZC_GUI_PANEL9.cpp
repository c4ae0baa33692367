/*
 * Draws a resizable frame from nine quads that hang under the widget's transform. Loading acquires
 * the nine textures and, once all are there, Create binds them, derives the minimum size and makes
 * the hit area. Layout then gives the centre what the corners leave over, stretches the edges to
 * match and pushes the outer parts away from the middle by half the centre's size. A later size
 * change goes through Layout again, while a reload only renews the textures.
 */
#include "engine/gui/ZC_GUI_PANEL9.h"

#include <algorithm>

#include "engine/render/ZS_RENDER_STATE.h"
#include "engine/render/ZS_TEXTURE.h"

namespace ZAR {

namespace {

using Rs = ZS_RENDER_STATE;

// Addressing by part: corners clamp, the top and bottom edges repeat across, the side edges
// down, the centre both ways.
constexpr uint32_t kAddressing[ZC_GUI_PANEL9::kParts] = {
    0, Rs::kWrapU, 0, Rs::kWrapV, Rs::kWrapU | Rs::kWrapV, Rs::kWrapV, 0, Rs::kWrapU, 0};

// The hot spot of each part and the signs of its offset in centre half-widths and half-heights.
struct Placement {
    // Counted in rows from the top left, so 4 is the centre and 8 the bottom right. A positive
    // offset moves the part left or up: the top left part hangs by its bottom right corner, up and
    // left of the middle.
    int hotSpot;
    float across, down;
};
constexpr Placement kPlacements[ZC_GUI_PANEL9::kParts] = {{8, 1, 1},  {7, 0, 1},  {6, -1, 1},
                                                          {5, 1, 0},  {4, 0, 0},  {3, -1, 0},
                                                          {2, 1, -1}, {1, 0, -1}, {0, -1, -1}};

}  // namespace

ZC_GUI_PANEL9::ZC_GUI_PANEL9(int32_t id, const std::array<std::string, kParts>& textureNames)
    : GuiPanelBase(id, false) {
    type = GUI_TYPE_PANEL9;
    areaTransform_.parent = &transform;
    for (int i = 0; i < kParts; ++i) textures_[i].name = textureNames[i];
}

// Before creation the minimums are 0 and the size is only stored; Create uses it in place of the
// minimum when it is not 0.
void ZC_GUI_PANEL9::SetSize(int32_t width, int32_t height) {
    width_ = std::max(minimumWidth_, static_cast<float>(width));
    height_ = std::max(minimumHeight_, static_cast<float>(height));
    if (created_) Layout();
    area_.width = width_;
    area_.height = height_;
    areaTransform_.pivotX = width_ / 2.0f;
    areaTransform_.pivotY = height_ / 2.0f;
}

void ZC_GUI_PANEL9::Draw() {
    if (!created_) return;
    for (ZS_QUAD& quad : quads_) quad.DrawMesh();
}

void ZC_GUI_PANEL9::LoadResources() {
    // Before creation the quads have no textures to renew; Create binds them itself.
    for (int i = 0; i < kParts; ++i) textures_[i].AcquireInto(created_ ? &quads_[i] : nullptr);
    if (!created_) Create();
    SetAlpha(alpha);
}

void ZC_GUI_PANEL9::Create() {
    for (int i = 0; i < kParts; ++i)
        if (!textures_[i].Get()) return;  // no render device: nothing to build from
    for (int i = 0; i < kParts; ++i) {
        quads_[i].SetTexture(textures_[i].Get(), nullptr);
        quads_[i].renderState |= kAddressing[i];
        // Given no transform, each quad keeps its own, which has to follow the widget's.
        quads_[i].transform->parent = &transform;
    }
    minimumWidth_ = quads_[k11].QuadWidth() + quads_[k13].QuadWidth();
    minimumHeight_ = quads_[k21].QuadHeight() + quads_[k23].QuadHeight();
    if (width_ == 0.0f) width_ = minimumWidth_;
    if (height_ == 0.0f) height_ = minimumHeight_;
    area_ = ZS_HIT_AREA::Rectangle(width_, height_, &areaTransform_);
    areaTransform_.pivotX = width_ / 2.0f;
    areaTransform_.pivotY = height_ / 2.0f;
    created_ = true;
    Layout();
}

void ZC_GUI_PANEL9::Layout() {
    // Corners larger than the panel leave no centre rather than a negative one.
    const float cw = std::max(0.0f, width_ - quads_[k11].QuadWidth() - quads_[k13].QuadWidth());
    const float ch = std::max(0.0f, height_ - quads_[k11].QuadHeight() - quads_[k31].QuadHeight());
    quads_[k22].SetQuadSize(cw, ch);
    quads_[k12].SetQuadSize(cw, quads_[k12].QuadHeight());
    quads_[k32].SetQuadSize(cw, quads_[k32].QuadHeight());
    quads_[k21].SetQuadSize(quads_[k21].QuadWidth(), ch);
    quads_[k23].SetQuadSize(quads_[k23].QuadWidth(), ch);
    // The new sizes must be in place first, as the repeat counts of the stretched parts follow
    // from them.
    for (int part : {k22, k12, k32, k21, k23}) quads_[part].UpdateTexCoords();
    // With a width of 100 and corners 20 wide the centre is 60 wide, so the side parts start 30
    // from the middle. With a width of 30 the centre is 0 wide and the corners meet in the middle,
    // covering 40.
    const float halfW = quads_[k22].QuadWidth() / 2.0f;
    const float halfH = quads_[k22].QuadHeight() / 2.0f;
    for (int i = 0; i < kParts; ++i) {
        const Placement& p = kPlacements[i];
        quads_[i].SetHotSpot(p.across * halfW, p.down * halfH, p.hotSpot);
    }
}

void ZC_GUI_PANEL9::UnloadResources() {
    for (int i = 0; i < kParts; ++i) textures_[i].ReleaseInto(created_ ? &quads_[i] : nullptr);
}

void ZC_GUI_PANEL9::SetAlpha(float value) {
    if (!created_) return;
    for (ZS_QUAD& quad : quads_) SetMeshAlpha(&quad, value);
}

}  // namespace ZAR
