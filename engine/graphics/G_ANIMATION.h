#pragma once

#include <cstdint>

#include "engine/graphics/G_SPRITE.h"
#include "engine/scene/BotTargets.h"

namespace ZAR {

// A sprite whose texture is a grid of equal cells shown one after another at a rate. The
// animation bot drives it through BotAnimation.
class G_ANIMATION : public G_SPRITE, public BotAnimation {
public:
    G_ANIMATION();
    explicit G_ANIMATION(const pugi::xml_node& node);
    G_ANIMATION(const G_ANIMATION& other);
    G_ANIMATION& operator=(const G_ANIMATION& other);
    ~G_ANIMATION() override = default;

    // A sprite description with an "ANIMATION" child; false without one.
    bool Load(const pugi::xml_node& node) override;
    // The sprite's, then the grid again so that the cell size follows the texture.
    void AcquireTexture() override;

    void Reset();
    // Columns and rows of at least 1; anything else is refused (false).
    bool SetGrid(int32_t columns, int32_t rows);
    // Frame counts of at least 1; anything else is refused (false).
    bool SetFrameCount(int32_t count);
    // Shows frame n (taken modulo the frame count) and clears the accumulator.
    void SetFrame(int32_t n);
    // Advances by the frame delta; 1 when the frame counter moved.
    int32_t Update() override;
    // The animation bot's start: playing, step +1, no start delay, frame 0 when reverese is
    // set, else the last frame.
    void Restart() override;
    bool IsPlaying() const override { return playing; }

    bool reverese = true;
    bool pingPong = false;
    bool loop = true;
    bool flip = false;
    bool playing = false;
    int32_t frame = 0;
    int32_t step = 1;
    float fps = 1.0f;
    float accumulator = 0.0f;
    float startDelay = 0.0f;

    int32_t Columns() const { return columns_; }
    int32_t Rows() const { return rows_; }
    int32_t FrameCount() const { return frameCount_; }
    float CellWidth() const { return cellWidth_; }
    float CellHeight() const { return cellHeight_; }

private:
    void CopyAnimation(const G_ANIMATION& other);
    void PastLastFrame();
    void BeforeFirstFrame();

    int32_t columns_ = 1;
    int32_t rows_ = 1;
    int32_t frameCount_ = 1;
    float cellWidth_ = 1.0f;
    float cellHeight_ = 1.0f;
};

}  // namespace ZAR
