#pragma once

#include <cstdint>
#include <memory>

#include "engine/graphics/ZC_MESH.h"
#include "engine/math/TransformHolder.h"

namespace ZAR {

// A self-contained textured quad with its own texture rectangle, used by widgets, the glyphs
// of the small font and the game cursor. The texture is not owned.
struct ZS_QUAD : ZC_MESH {
    float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
    bool rotated = false;  // the rectangle is stored turned by a quarter turn

    ZS_QUAD();
    ZS_QUAD(ZS_TEXTURE* texture, ZS_TRANSFORM3* transform);
    ~ZS_QUAD();
    ZS_QUAD(const ZS_QUAD&) = delete;
    ZS_QUAD& operator=(const ZS_QUAD&) = delete;

    static void Delete(ZS_QUAD* quad) { delete quad; }

    bool OwnsTransform() const { return transformHolder_.Owns(); }

    // The whole texture at its pixel size; 1, or -1 without a texture.
    int SetTexture(ZS_TEXTURE* texture, ZS_TRANSFORM3* transform = nullptr);
    // A rectangle of a texture shown at width by height pixels; -1 without a texture.
    int SetTextureRect(ZS_TEXTURE* texture, float width, float height, float u0, float v0, float u1,
                       float v1, bool rotated, ZS_TRANSFORM3* transform = nullptr);
    // Uses the given transform (not owned) or, for none, a new one of its own. The transform it
    // already uses is kept.
    void SetTransform(ZS_TRANSFORM3* transform);
    // Binds a texture without touching the vertices; -1 when there are no vertices.
    int AttachTexture(ZS_TEXTURE* texture);

    // One cell of a strip of `columns` cells; frames past the last column continue in rows
    // below the rectangle.
    void SelectFrame(int columns, int frame);
    // The texture one texel per pixel over the quad's present size.
    void UpdateTexCoords();
    // Pivot by hot-spot code, measured at vertex 3 (SetHotSpot) or vertex 2 (AlignPivot).
    void SetHotSpot(float x, float y, int code);
    void AlignPivot(float x, float y, int code);
    // Draws the part left..right, top..bottom (fractions of the rectangle) at (x, y), sized
    // width by height pixels.
    void DrawRegion(float x, float y, float left, float top, float right, float bottom, int width,
                    int height);

private:
    void SetRectTexCoords(float left, float top, float right, float bottom);

    TransformHolder transformHolder_;
};

}  // namespace ZAR
