/*
 * Loads, sizes and draws one clue bar: a stretched background with separators over it. All three
 * sprites have the bar's transform as parent, so Place moves and turns the whole bar while the
 * drawing code works in plain bar coordinates. Load fixes the cell metrics and which parts exist,
 * AcquireTextures then sizes the background, and Draw skips the absent parts.
 */
#include "game/gameplay/gcClueBar.h"

#include "engine/render/ZS_RENDER_STATE.h"
#include "engine/text/HotSpot.h"
#include "engine/text/NumberText.h"
#include "game/gameplay/RepeatedTexture.h"

namespace {

// A sprite of the bar from its description, anchored by the code in the bar's frame.
bool LoadPart(ZAR::G_SPRITE& sprite, const pugi::xml_node& node, int code,
              ZAR::ZS_TRANSFORM3* parent) {
    // Starting from a fresh sprite drops whatever an earlier load left, including the parent,
    // which is why the parent is set again below.
    sprite = ZAR::G_SPRITE();
    if (!node) return false;
    sprite.Load(node);
    sprite.SetHotSpot(0.0f, 0.0f, code);
    sprite.transform->parent = parent;
    return true;
}

}  // namespace

gcClueBar::gcClueBar() {
    for (ZAR::G_SPRITE* sprite : {&background, &stick, &stickBlock})
        sprite->transform->parent = &transform;
}

bool gcClueBar::Load(const pugi::xml_node& element, int32_t spacing, int32_t size, int32_t count,
                     int32_t perBlock) {
    // Leaves before anything is stored, so a missing element keeps the earlier values.
    if (!element) return false;
    halfShift = static_cast<float>(spacing) * 0.5f;
    cellSize = size;
    cellCount = count;
    cellsPerBlock = perBlock;
    thickness = ZAR::ParseInt(element.attribute("size").as_string());
    hasBackground_ =
        LoadPart(background, element.child("background"), ZAR::kHotSpotLowerLeft, &transform);
    hasStick_ = LoadPart(stick, element.child("stick"), ZAR::kHotSpotLowerMiddle, &transform);
    hasStickBlock_ =
        LoadPart(stickBlock, element.child("stickBlock"), ZAR::kHotSpotLowerMiddle, &transform);
    return true;
}

void gcClueBar::Place(float x, float y, float rotation) {
    transform.posX = x;
    transform.posY = y;
    transform.rotZ = rotation;
}

void gcClueBar::AcquireTextures(float length) {
    for (ZAR::G_SPRITE* sprite : {&stick, &stickBlock}) {
        sprite->AcquireTexture();
        sprite->SetHotSpot(0.0f, 0.0f, ZAR::kHotSpotLowerMiddle);
    }
    if (!hasBackground_) return;
    background.AcquireTexture();
    gameplay::StretchRepeated(background, length, static_cast<float>(thickness));
}

void gcClueBar::ReleaseTextures() {
    for (ZAR::G_SPRITE* sprite : {&background, &stick, &stickBlock}) sprite->ReleaseTexture();
}

void gcClueBar::Draw() {
    if (hasBackground_) background.Draw();
    // With spacing 4, cells of 20, 4 cells and 2 per block, the separators fall at -2 (block), 16,
    // 34 (block), 52 and 70 (block).
    ForEachSeparator([this](float x, bool block) {
        if (block ? hasStickBlock_ : hasStick_)
            ZAR::ZC_MESH::DrawAt(block ? stickBlock : stick, x, 0.0f, 0.0f, 1.0f, 1.0f);
    });
}
