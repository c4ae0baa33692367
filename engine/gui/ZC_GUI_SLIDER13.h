#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/graphics/ZS_QUAD.h"
#include "engine/gui/WidgetTexture.h"
#include "engine/gui/ZC_BASESLIDER.h"

namespace ZAR {

// The base slider drawn from a strip of thirteen equal cells: 0 to 2 the first button (idle,
// hovered, pressed), 3 to 5 the second button, 6 to 8 the thumb, 9 the start cap, 10 the
// track body, 11 the end cap, 12 the filled track. The body and the filled track are laid
// along their height.
class ZC_GUI_SLIDER13 : public ZC_BASESLIDER {
public:
    static constexpr int kCells = 13;
    enum Piece : int {
        kFirstButtonPiece = 0,
        kSecondButtonPiece,
        kThumbPiece,
        kStartCapPiece,
        kEndCapPiece,
        kBodyPiece,
        kFillPiece,
        kPieceCount
    };

    // Until the first load the cell size is that of the render device's default texture.
    ZC_GUI_SLIDER13(int32_t id, std::string textureName, float buttonDistance, float minimum,
                    float maximum, float step, float value, float startX, float startY,
                    float endX, float endY, float radius);
    ~ZC_GUI_SLIDER13() override;

    // The base's, then the filled track follows the thumb.
    void SetValue(float v) override;
    // The base's handlers; after a reported change the filled track and the cells follow.
    ZS_GUI_EVENT* OnMouseMove() override;
    ZS_GUI_EVENT* OnMouseDown() override;
    ZS_GUI_EVENT* OnMouseUp() override;
    ZS_GUI_EVENT* Update() override;
    void Draw() override;
    // First call: the cell size of the real texture; the ends move inward by half a cell and
    // the slider is placed again, then the seven pieces are built.
    void LoadResources() override;
    void UnloadResources() override;
    void SetAlpha(float alpha) override;

    bool IsCreated() const { return created_; }
    const ZS_QUAD& PieceQuad(Piece piece) const { return quads_[piece]; }
    // The rotation about z of the buttons, the thumb and the caps.
    float Rotation() const { return rotation_; }

private:
    ZS_GUI_EVENT* Follow(ZS_GUI_EVENT* reported);
    void Build(ZS_TEXTURE* texture);
    void PlaceCap(Piece piece, int cell, float x, float y);
    void LayOutFill();
    void ShowFrames();
    // A cell of the strip across the quad's width and its texels one per pixel down its
    // length.
    void MapAlongHeight(ZS_QUAD& quad, int cell, float length);

    WidgetTexture texture_;
    std::array<ZS_QUAD, kPieceCount> quads_;
    std::array<ZS_TRANSFORM3, 4> pieceTransforms_;  // start cap, end cap, body, filled track
    float cellWidth_ = 0.0f;
    float cellHeight_ = 0.0f;
    float rotation_ = 0.0f;
    bool created_ = false;
};

}  // namespace ZAR
