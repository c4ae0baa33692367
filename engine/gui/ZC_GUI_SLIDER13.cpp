/*
 * Draws a slider at any angle from seven quads cut out of one strip of thirteen cells: two
 * buttons, a thumb, two caps, a body and a fill. The base class handles input, value and the
 * places of buttons and thumb; this class dresses them. The first load runs Build, which adapts
 * the segment to the real cell size, turns the pieces along it and places the fixed ones. After
 * that only the fill's length and the frames of buttons and thumb change, refreshed by Follow
 * whenever a base handler reports an event. Piece positions are relative to the widget, while the
 * segment's ends are not.
 */
#include "engine/gui/ZC_GUI_SLIDER13.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/graphics/SceneResources.h"
#include "engine/render/ZS_RENDER_STATE.h"
#include "engine/render/ZS_TEXTURE.h"

namespace ZAR {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Cells 0 to 8 belong to the buttons and the thumb, three each; ShowFrames picks among them.
constexpr int kStartCapCell = 9;
constexpr int kBodyCell = 10;
constexpr int kEndCapCell = 11;
constexpr int kFillCell = 12;

// The cell width of a strip of thirteen cells, in whole pixels; 0 without a texture.
float CellWidthOf(const ZS_TEXTURE* texture) {
    // The division is between integers: a strip 416 or 420 wide gives cells of 32.
    return texture && texture->width > 0 ? float(texture->width / ZC_GUI_SLIDER13::kCells) : 0.0f;
}

float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

}  // namespace

// The base needs a cell width before this widget's own texture is loaded, so the default texture's
// serves until Build places everything again.
ZC_GUI_SLIDER13::ZC_GUI_SLIDER13(int32_t id, std::string textureName, float buttonDistance,
                                 float minimum, float maximum, float step, float value,
                                 float startX, float startY, float endX, float endY, float radius)
    : ZC_BASESLIDER(id, buttonDistance, minimum, maximum, step, value, startX, startY, endX, endY,
                    radius, CellWidthOf(DefaultTexture())),
      texture_(std::move(textureName)) {
    type = GUI_TYPE_SLIDER13;
    for (ZS_TRANSFORM3& piece : pieceTransforms_) piece.parent = &transform;
}

ZC_GUI_SLIDER13::~ZC_GUI_SLIDER13() = default;

void ZC_GUI_SLIDER13::SetValue(float v) {
    ZC_BASESLIDER::SetValue(v);
    if (created_) LayOutFill();
}

// Passes the event on unchanged. Frames are refreshed only here and in Build, so a state that the
// base changes without a report is not shown until the next one that is reported.
ZS_GUI_EVENT* ZC_GUI_SLIDER13::Follow(ZS_GUI_EVENT* reported) {
    if (reported && reported->code != GUI_EVENT_NONE && created_) {
        LayOutFill();
        ShowFrames();
    }
    return reported;
}

ZS_GUI_EVENT* ZC_GUI_SLIDER13::OnMouseMove() {
    return Follow(ZC_BASESLIDER::OnMouseMove());
}

ZS_GUI_EVENT* ZC_GUI_SLIDER13::OnMouseDown() {
    return Follow(ZC_BASESLIDER::OnMouseDown());
}

ZS_GUI_EVENT* ZC_GUI_SLIDER13::OnMouseUp() {
    return Follow(ZC_BASESLIDER::OnMouseUp());
}

ZS_GUI_EVENT* ZC_GUI_SLIDER13::Update() {
    return Follow(ZC_BASESLIDER::Update());
}

void ZC_GUI_SLIDER13::Draw() {
    if (!created_) return;
    // Back to front: the fill covers the body, and the thumb comes last to lie over the fill.
    for (Piece piece : {kStartCapPiece, kEndCapPiece, kBodyPiece, kFillPiece, kFirstButtonPiece,
                        kSecondButtonPiece, kThumbPiece})
        quads_[piece].DrawMesh();
}

void ZC_GUI_SLIDER13::LoadResources() {
    ZS_TEXTURE* texture = texture_.Acquire();
    if (!created_) {
        Build(texture);
    } else {
        for (ZS_QUAD& quad : quads_) quad.AttachTexture(texture);
    }
    SetAlpha(alpha);
}

// Must run only once, which created_ ensures: a second run would move the ends inward again.
void ZC_GUI_SLIDER13::Build(ZS_TEXTURE* texture) {
    const float w = CellWidthOf(texture);
    cellWidth_ = w;
    cellHeight_ = texture ? float(texture->height) : 0.0f;

    // The ends move inward by half a cell and everything is placed again for this cell.
    const float length = Length(endX_ - startX_, endY_ - startY_);
    // A segment of no length gets a zero direction instead of a division by zero.
    const float ux = length > 0.0f ? (endX_ - startX_) / length : 0.0f;
    const float uy = length > 0.0f ? (endY_ - startY_) / length : 0.0f;
    // With cells of 32, a line from x 100 to 400 becomes 116 to 384, so a button centred on an end
    // stays within the described line.
    SetSegment(startX_ + ux * w / 2.0f, startY_ + uy * w / 2.0f, endX_ - ux * w / 2.0f,
               endY_ - uy * w / 2.0f);
    Place(w);

    // acos covers only half a turn, so directions that do not go down are measured from the
    // opposite one: straight up gives pi / 2 + pi, and level to the right gives 2 pi, the same as
    // 0. The clamp keeps a rounding error beyond 1 from producing NaN.
    rotation_ = endY_ > startY_ ? std::acos(std::clamp(ux, -1.0f, 1.0f))
                                : std::acos(std::clamp(-ux, -1.0f, 1.0f)) + kPi;
    // In the order of the Piece values. Buttons and thumb use the base's own transforms, so their
    // quads follow whatever the base moves.
    ZS_TRANSFORM3* transforms[kPieceCount] = {
        &transforms_[kFirstButton], &transforms_[kSecondButton], &transforms_[kThumb],
        &pieceTransforms_[0],       &pieceTransforms_[1],        &pieceTransforms_[2],
        &pieceTransforms_[3]};
    for (int i = 0; i < kPieceCount; ++i) {
        quads_[i].SetTextureRect(texture, w, cellHeight_, 0.0f, 0.0f, 1.0f, 1.0f, false,
                                 transforms[i]);
        quads_[i].AlignPivot(0.0f, 0.0f, 4);
        transforms[i]->rotZ = rotation_;
    }
    // Body and fill run along their quad's height, not its width, hence a quarter turn less.
    pieceTransforms_[2].rotZ = pieceTransforms_[3].rotZ = rotation_ - kPi / 2.0f;
    constexpr uint32_t kRepeat = ZS_RENDER_STATE::kWrapU | ZS_RENDER_STATE::kWrapV;
    quads_[kThumbPiece].renderState |= kRepeat;
    quads_[kBodyPiece].renderState |= kRepeat;

    const float sx = startX_ - transform.posX, sy = startY_ - transform.posY;
    const float ex = endX_ - transform.posX, ey = endY_ - transform.posY;
    const float d = buttonDistance_;
    // Puts the cap's inner edge at distance d from the end, where the body begins. With d = 48 and
    // cells of 32 the cap's centre is at 32 and it covers 16 to 48; a segment of 268 leaves 268 -
    // 96 = 172 for the body.
    const float capInset = d - w / 2.0f;
    PlaceCap(kStartCapPiece, kStartCapCell, sx + ux * capInset, sy + uy * capInset);
    PlaceCap(kEndCapPiece, kEndCapCell, ex - ux * capInset, ey - uy * capInset);

    const float bodyLength = std::max(0.0f, Length(ex - sx, ey - sy) - 2.0f * d);
    MapAlongHeight(quads_[kBodyPiece], kBodyCell, bodyLength);
    quads_[kBodyPiece].AlignPivot(0.0f, 0.0f, 4);
    pieceTransforms_[2].posX = (sx + ex) / 2.0f;
    pieceTransforms_[2].posY = (sy + ey) / 2.0f;

    created_ = true;
    LayOutFill();
    ShowFrames();
}

void ZC_GUI_SLIDER13::PlaceCap(Piece piece, int cell, float x, float y) {
    quads_[piece].SelectFrame(kCells, cell);
    ZS_TRANSFORM3& at = pieceTransforms_[piece - kStartCapPiece];
    at.posX = x;
    at.posY = y;
}

// In a strip 416 wide, cell 10 spans texels 320 to 352 and is sampled from 320.5 to 351.5. The
// body, at a length of 160 on a texture 64 high, runs to v = 2.5.
void ZC_GUI_SLIDER13::MapAlongHeight(ZS_QUAD& quad, int cell, float length) {
    const ZS_TEXTURE* texture = quad.texture;
    quad.SetQuadSize(cellWidth_, length);
    // The size is set regardless; the coordinates would divide by the texture's size.
    if (!texture || texture->width <= 0 || texture->height <= 0) return;
    // Half a texel in from the cell's sides, so that filtering never blends in the columns
    // of the cells beside it.
    const float texel = 1.0f / float(texture->width);
    const float u0 = float(cell) / float(kCells);
    quad.SetQuadTexCoords(u0 + texel / 2.0f, 0.0f, u0 + (cellWidth_ - 0.5f) * texel,
                          length / float(texture->height));
}

// With the start at x 116, a distance of 48 and the thumb at 250, the widget being at 0, the fill
// begins at 164 and is 86 long; at the minimum its length is 0.
void ZC_GUI_SLIDER13::LayOutFill() {
    // From the thumb's place at the minimum (the start plus the button distance) to the thumb.
    const float sx = startX_ - transform.posX + direction_.x * buttonDistance_;
    const float sy = startY_ - transform.posY + direction_.y * buttonDistance_;
    const ZS_VECTOR2 thumb = ElementPosition(kThumb);
    ZS_QUAD& fill = quads_[kFillPiece];
    MapAlongHeight(fill, kFillCell, Length(thumb.x - sx, thumb.y - sy));
    // The pivot is the middle of the top side, the end that stays put while the fill grows towards
    // the thumb. It is aligned after the size because the width sets it.
    fill.AlignPivot(0.0f, 0.0f, 1);
    pieceTransforms_[3].posX = sx;
    pieceTransforms_[3].posY = sy;
}

// Each state has to stay within 0 to 2, or the frame would come from the next element's cells: a
// thumb state of 2 shows cell 8.
void ZC_GUI_SLIDER13::ShowFrames() {
    quads_[kFirstButtonPiece].SelectFrame(kCells, states_[kFirstButton]);
    quads_[kSecondButtonPiece].SelectFrame(kCells, 3 + states_[kSecondButton]);
    quads_[kThumbPiece].SelectFrame(kCells, 6 + states_[kThumb]);
}

// The quads and their layout stay, so the next load only attaches the texture again.
void ZC_GUI_SLIDER13::UnloadResources() {
    texture_.Release();
    for (ZS_QUAD& quad : quads_) quad.AttachTexture(texture_.Get());
}

void ZC_GUI_SLIDER13::SetAlpha(float opacity) {
    // Before Build the alpha lives only in the widget's field, which LoadResources applies at its
    // end.
    if (!created_) return;
    for (ZS_QUAD& quad : quads_) SetMeshAlpha(&quad, opacity);
}

}  // namespace ZAR
