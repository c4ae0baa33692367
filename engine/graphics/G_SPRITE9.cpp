/*
 * Builds a resizable frame from nine sprites that share one parent transform. Names are set first;
 * Prepare then binds the textures, derives the minimum size from the corners and calls Layout,
 * which gives the space between the corners to the middle and the edges. Layout can run again
 * alone after a target size changes, but it relies on textures already being bound.
 */
#include "engine/graphics/G_SPRITE9.h"

#include "engine/render/ZS_RENDER_STATE.h"

namespace ZAR {

namespace {

constexpr uint32_t kRepeatU = ZS_RENDER_STATE::kWrapU;
constexpr uint32_t kRepeatV = ZS_RENDER_STATE::kWrapV;

}  // namespace

G_SPRITE9::G_SPRITE9() {
    LinkParts();
}

void G_SPRITE9::LinkParts() {
    // The parts point into this object, so it must stay at its address; moving the common
    // transform moves all nine.
    for (G_SPRITE& part : parts_) part.transform->parent = &transform;
    // Edges repeat along the direction in which Layout changes their length and not across it.
    for (Part p : {kUp, kDown})
        parts_[p].renderState = (parts_[p].renderState & ~kRepeatV) | kRepeatU;
    for (Part p : {kLeft, kRight})
        parts_[p].renderState = (parts_[p].renderState & ~kRepeatU) | kRepeatV;
    parts_[kMiddle].renderState |= kRepeatU | kRepeatV;
}

void G_SPRITE9::Load(const pugi::xml_node& node) {
    // The order must match the Part enum, since the index is used for both: clockwise from the
    // upper left, then the middle.
    static const char* const kNames[kPartCount] = {"ul", "up", "ur", "rt", "dr",
                                                   "dn", "dl", "lt", "mid"};
    std::array<std::string, kPartCount> names;
    for (int i = 0; i < kPartCount; ++i) names[i] = node.attribute(kNames[i]).as_string();
    SetPartTextures(names);
}

void G_SPRITE9::SetPartTextures(const std::array<std::string, kPartCount>& names) {
    for (int i = 0; i < kPartCount; ++i)
        if (!names[i].empty()) parts_[i].SetTextureName(names[i]);
}

float G_SPRITE9::CornerWidth(Part corner, Part fallback) const {
    if (Textured(corner)) return parts_[corner].Width();
    if (Textured(fallback)) return parts_[fallback].Width();
    return 0.0f;
}

float G_SPRITE9::CornerHeight(Part corner, Part fallback) const {
    if (Textured(corner)) return parts_[corner].Height();
    if (Textured(fallback)) return parts_[fallback].Height();
    return 0.0f;
}

void G_SPRITE9::Prepare() {
    // Comes first because the corner sizes below count only parts with a real texture.
    for (G_SPRITE& part : parts_) part.AcquireTexture();
    minWidth = CornerWidth(kUpperLeft, kLowerLeft) + CornerWidth(kUpperRight, kLowerRight);
    minHeight = CornerHeight(kUpperLeft, kUpperRight) + CornerHeight(kLowerLeft, kLowerRight);
    // Once filled in, the target no longer counts as unset, so a later Prepare with other textures
    // keeps it.
    if (targetWidth == -1.0f) targetWidth = minWidth;
    if (targetHeight == 0.0f) targetHeight = minHeight;
    Layout();
}

void G_SPRITE9::Layout() {
    // For a 200 by 100 target with 20 pixel corners, b is 160 and a is 60, which makes q 80 and r
    // 30 below.
    const float b =
        targetWidth - CornerWidth(kUpperLeft, kLowerLeft) - CornerWidth(kUpperRight, kLowerRight);
    const float a = targetHeight - CornerHeight(kUpperLeft, kUpperRight) -
                    CornerHeight(kLowerLeft, kLowerRight);
    parts_[kMiddle].SetSize(b, a);
    for (Part p : {kUp, kDown}) parts_[p].SetSize(b, parts_[p].Height());
    for (Part p : {kLeft, kRight}) parts_[p].SetSize(parts_[p].Width(), a);

    // If the middle column has no textures, q is 0 and the left and right sides close up at the
    // centre; r does the same for the middle row.
    const float q = (Textured(kMiddle) || Textured(kUp) || Textured(kDown)) ? b / 2.0f : 0.0f;
    const float r = (Textured(kMiddle) || Textured(kLeft) || Textured(kRight)) ? a / 2.0f : 0.0f;
    struct Placement {
        Part part;
        int code;
        float x, y;
    };
    // The offsets shift pivots, not parts, so the signs look reversed: the upper left part takes
    // +q and +r to end up left of and above the centre.
    const Placement placements[] = {
        {kMiddle, 4, 0.0f, 0.0f}, {kUpperLeft, 8, q, r}, {kUp, 7, 0.0f, r},
        {kUpperRight, 6, -q, r},  {kLeft, 5, q, 0.0f},   {kRight, 3, -q, 0.0f},
        {kLowerLeft, 2, q, -r},   {kDown, 1, 0.0f, -r},  {kLowerRight, 0, -q, -r},
    };
    // SetTexture resets these offsets to 0, so Layout must run after any texture change.
    for (const Placement& p : placements) parts_[p.part].SetHotSpot(p.x, p.y, p.code);
}

void G_SPRITE9::Draw() const {
    for (const G_SPRITE& part : parts_)
        if (part.HasRealTexture()) part.Draw();
}

void G_SPRITE9::ReleaseTextures() {
    // Parts that lose a texture also lose their pivot offsets, so Prepare is needed before the
    // next Draw.
    for (G_SPRITE& part : parts_) part.ReleaseTexture();
}

}  // namespace ZAR
