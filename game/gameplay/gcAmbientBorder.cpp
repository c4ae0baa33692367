/*
 * Draws the board's surroundings: a sprite under every block and a nine-slice frame around the
 * whole. Load keeps a pointer to the grid settings, which the sizing and the block loop read again
 * later, so the settings have to outlive this object. The frame's final size is only worked out in
 * AcquireTextures, which therefore has to follow Load.
 */
#include "game/gameplay/gcAmbientBorder.h"

#include <algorithm>
#include <cmath>

#include "engine/text/HotSpot.h"
#include "game/gameplay/gcGridSettings.h"

gcAmbientBorder::gcAmbientBorder() : frame_(std::make_unique<ZAR::G_SPRITE9>()) {}

bool gcAmbientBorder::Load(const pugi::xml_node& border, const gcGridSettings& settings) {
    settings_ = &settings;
    frame_ = std::make_unique<ZAR::G_SPRITE9>();
    if (border) {
        frame_->Load(border);
        // The halving is done on integers before the cast, so a width of 301 puts the centre 150
        // from the corner, not 150.5.
        frame_->transform.posX = static_cast<float>(settings.boardWidth / 2) + settings.cornerX;
        frame_->transform.posY = static_cast<float>(settings.boardHeight / 2) + settings.cornerY;
    }
    blockSprite = settings.blockSprite;
    blockSprite.SetHotSpot(0.0f, 0.0f, ZAR::kHotSpotUpperLeft);
    return true;
}

void gcAmbientBorder::AcquireTextures() {
    blockSprite.AcquireTexture();
    blockSprite.SetHotSpot(0.0f, 0.0f, ZAR::kHotSpotUpperLeft);
    if (!settings_) return;
    frame_->Prepare();
    // With a minimum of 25 and a board of 300 this gives max(25, 300 + 12) = 312. Layout has to
    // come after both targets are set.
    frame_->targetWidth = std::max(frame_->minWidth, static_cast<float>(settings_->boardWidth) +
                                                         std::trunc(frame_->minWidth * 0.5f));
    frame_->targetHeight = std::max(frame_->minHeight, static_cast<float>(settings_->boardHeight) +
                                                           std::trunc(frame_->minHeight * 0.5f));
    frame_->Layout();
}

void gcAmbientBorder::ReleaseTextures() {
    blockSprite.ReleaseTexture();
    frame_->ReleaseTextures();
}

void gcAmbientBorder::DrawBlocks() {
    if (!settings_) return;
    const float stepX = static_cast<float>(settings_->blockShift.x) + blockSprite.Width();
    const float stepY = static_cast<float>(settings_->blockShift.y) + blockSprite.Height();
    for (int32_t i = 0; i < settings_->blocksX; ++i)
        for (int32_t j = 0; j < settings_->blocksY; ++j)
            ZAR::ZC_MESH::DrawAt(blockSprite, settings_->cornerX + static_cast<float>(i) * stepX,
                                 settings_->cornerY + static_cast<float>(j) * stepY, 0.0f, 1.0f,
                                 1.0f);
}

void gcAmbientBorder::DrawFrame() const {
    frame_->Draw();
}
