/*
 * Maps a stored texture rectangle, upright or turned, onto a four-vertex quad. SetTextureRect
 * stores the rectangle and sets up the transform, size, coordinates and colour; SelectFrame and
 * DrawRegion then choose parts of that rectangle through SetRectTexCoords, and UpdateTexCoords
 * fits it to the quad's size. Methods that need vertices or a transform do nothing when these are
 * absent.
 */
#include "engine/graphics/ZS_QUAD.h"

#include "engine/math/WholePixels.h"
#include "engine/render/ZS_TEXTURE.h"

namespace ZAR {

ZS_QUAD::ZS_QUAD() {
    AllocateVertices();
}

ZS_QUAD::ZS_QUAD(ZS_TEXTURE* texture, ZS_TRANSFORM3* transform) : ZS_QUAD() {
    SetTexture(texture, transform);
}

ZS_QUAD::~ZS_QUAD() = default;

int ZS_QUAD::SetTexture(ZS_TEXTURE* texture, ZS_TRANSFORM3* transform) {
    if (!texture) return -1;
    return SetTextureRect(texture, static_cast<float>(texture->width),
                          static_cast<float>(texture->height), 0.0f, 0.0f, 1.0f, 1.0f, false,
                          transform);
}

int ZS_QUAD::SetTextureRect(ZS_TEXTURE* newTexture, float width, float height, float newU0,
                            float newV0, float newU1, float newV1, bool isRotated,
                            ZS_TRANSFORM3* newTransform) {
    if (!newTexture) return -1;
    if (!vertices) AllocateVertices();
    texture = newTexture;
    rotated = isRotated;
    u0 = newU0, v0 = newV0, u1 = newU1, v1 = newV1;
    SetTransform(newTransform);
    SetQuadSize(width, height);
    // Must follow the assignment of u0 to v1 and rotated, which it reads; the full 0 to 1 range
    // shows the whole rectangle.
    SetRectTexCoords(0.0f, 0.0f, 1.0f, 1.0f);
    SetQuadColor(0xFFFFFFFF);
    return 1;
}

void ZS_QUAD::SetTransform(ZS_TRANSFORM3* newTransform) {
    transform = transformHolder_.Use(transform, newTransform);
}

int ZS_QUAD::AttachTexture(ZS_TEXTURE* newTexture) {
    if (!vertices) return -1;
    texture = newTexture;
    if (newTexture)
        renderState |= ZS_RENDER_STATE::kTextured;
    else
        renderState &= ~ZS_RENDER_STATE::kTextured;
    return 1;
}

// Texture coordinates for the part left..right, top..bottom of the stored rectangle.
void ZS_QUAD::SetRectTexCoords(float left, float top, float right, float bottom) {
    if (!vertices) return;
    const float du = u1 - u0;
    const float dv = v1 - v0;
    if (!rotated) {
        SetQuadTexCoords(u0 + du * left, v0 + dv * top, u0 + du * right, v0 + dv * bottom);
        return;
    }
    // In a turned rectangle, going down the quad follows u and going right follows v backwards.
    // For the whole rectangle the upper left vertex gets (u0, v1) and the upper right (u0, v0).
    const float ua = u0 + du * top;
    const float ub = u0 + du * bottom;
    const float va = v0 + dv * (1.0f - right);
    const float vb = v0 + dv * (1.0f - left);
    vertices[0].u = ua, vertices[0].v = vb;
    vertices[1].u = ua, vertices[1].v = va;
    vertices[2].u = ub, vertices[2].v = va;
    vertices[3].u = ub, vertices[3].v = vb;
}

void ZS_QUAD::SelectFrame(int columns, int frame) {
    if (!vertices || columns < 1 || frame < 0) return;
    // With 4 columns, frame 5 is column 1 of row 1: left 0.25, right 0.5, top 1, bottom 2.
    const int column = frame % columns;
    const int row = frame / columns;
    const float c = static_cast<float>(columns);
    // Along the strip a cell is 1/c of the rectangle; further rows lie whole rectangles below.
    SetRectTexCoords(column / c, static_cast<float>(row), (column + 1) / c,
                     static_cast<float>(row + 1));
}

void ZS_QUAD::UpdateTexCoords() {
    if (!vertices || !texture || texture->width <= 0 || texture->height <= 0) return;
    const float w = WholePixels(vertices[1].x - vertices[0].x);
    const float h = WholePixels(vertices[2].y - vertices[0].y);
    // A quad 128 wide on a texture 64 wide gives 2, so the coordinates span twice the stored
    // rectangle's width.
    const float fx = w / static_cast<float>(texture->width);
    const float fy = h / static_cast<float>(texture->height);
    const float du = u1 - u0;
    const float dv = v1 - v0;
    if (!rotated) {
        SetQuadTexCoords(u0, v0, u0 + du * fx, v0 + dv * fy);
        return;
    }
    // Turned, the height factor applies to u and the width factor to v, which is measured back
    // from v1.
    vertices[0].u = vertices[1].u = u0;
    vertices[2].u = vertices[3].u = u0 + du * fy;
    vertices[0].v = vertices[3].v = v1;
    vertices[1].v = vertices[2].v = v0 + dv * (1.0f - fx);
}

void ZS_QUAD::SetHotSpot(float x, float y, int code) {
    if (!transform || !vertices) return;
    // After SetQuadSize vertices 2 and 3 share one y, so this and AlignPivot agree; they differ
    // only for a quad whose lower edge is slanted.
    PlacePivotByHotSpot(*transform, x, y, code, QuadWidth(), vertices[3].y - vertices[0].y);
}

void ZS_QUAD::AlignPivot(float x, float y, int code) {
    if (!transform || !vertices) return;
    PlacePivotByHotSpot(*transform, x, y, code, QuadWidth(), vertices[2].y - vertices[0].y);
}

void ZS_QUAD::DrawRegion(float x, float y, float left, float top, float right, float bottom,
                         int width, int height) {
    if (!vertices || !transform) return;
    // Unlike DrawAt, nothing is put back: position, coordinates, size and pivot stay as set here
    // for later draws.
    transform->posX = x;
    transform->posY = y;
    SetRectTexCoords(left, top, right, bottom);
    SetQuadSize(static_cast<float>(width), static_cast<float>(height));
    SetHotSpot(0.0f, 0.0f, 0);
    DrawMesh();
}

}  // namespace ZAR
