#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/ZS_VERTEX.h"
#include "engine/render/ZS_RENDER_STATE.h"

namespace ZAR {

struct ZS_TEXTURE;
struct ZS_TRANSFORM3;

// Puts the pivot of a w by h quad by hot-spot code (0 upper left ... 8 lower right): column
// code mod 3 and row code div 3 pick 0, half or all of the size, added to (x, y). Pivot z
// stays. Codes outside 0 to 8 change nothing.
void PlacePivotByHotSpot(ZS_TRANSFORM3& transform, float x, float y, int code, float w, float h);

// The quad data that sprites carry: four vertices drawn with the one shared index table.
struct ZC_MESH {
    static constexpr uint32_t kRenderState = ZS_RENDER_STATE::kTexturedTriangles;
    static const uint16_t kQuadIndices[6];

    ZS_VERTEX* vertices = nullptr;
    int32_t vertexCount = 0;
    const uint16_t* indices = nullptr;
    int32_t indexCount = 0;
    ZS_TEXTURE* texture = nullptr;
    uint32_t renderState = kRenderState;
    ZS_TRANSFORM3* transform = nullptr;
    std::unique_ptr<ZS_VERTEX[]> vertexArray;

    // Four zeroed vertices (colour included), the shared index table.
    void AllocateVertices();
    void FreeVertices();
    bool HasVertices() const { return vertices != nullptr; }

    // Width from vertex 0 to vertex 1, height from vertex 0 to vertex 3; 0 without vertices.
    float QuadWidth() const;
    float QuadHeight() const;
    // Vertices at (0, 0), (w, 0), (w, h), (0, h), z 0.
    void SetQuadSize(float w, float h);
    // Vertices 0 and 3 take u0, 1 and 2 u1; 0 and 1 v0, 2 and 3 v1.
    void SetQuadTexCoords(float u0, float v0, float u1, float v1);
    void SetQuadColor(uint32_t argb);

    // World matrix from the transform when there is one; one draw of the four vertices.
    void DrawMesh() const;

    // Draws the mesh at (x, y) with a rotation and scale (scale y 0 means scale x) and puts
    // its transform back as it was, except position z 0 and scale z 1.
    static void DrawAt(ZC_MESH& mesh, float x, float y, float rotation, float scaleX, float scaleY);
};

}  // namespace ZAR
