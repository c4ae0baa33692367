/*
 * Keeps a quad of four vertices and sends it to the render device. While there are no vertices,
 * the size, texture and colour setters and DrawMesh do nothing, so AllocateVertices comes first.
 * The corners run around the quad from the origin, and the size readers, the setters and the index
 * table all rely on that order.
 */
#include "engine/graphics/ZC_MESH.h"

#include "engine/core/Instances.h"
#include "engine/graphics/SceneResources.h"
#include "engine/math/Transform.h"
#include "engine/render/ZC_RENDER_DEVICE.h"
#include "engine/text/HotSpot.h"

namespace ZAR {

const uint16_t ZC_MESH::kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

void PlacePivotByHotSpot(ZS_TRANSFORM3& transform, float x, float y, int code, float w, float h) {
    // A code that is rejected leaves the pivot as it was.
    if (!IsHotSpotCode(code)) return;
    transform.pivotX = x + HotSpotX(code, w);
    transform.pivotY = y + HotSpotY(code, h);
}

void ZC_MESH::AllocateVertices() {
    vertexArray = std::make_unique<ZS_VERTEX[]>(4);
    vertices = vertexArray.get();
    vertexCount = 4;
    // The table is a shared static one, so FreeVertices can leave `indices` pointing at it.
    indices = kQuadIndices;
    indexCount = 6;
}

void ZC_MESH::FreeVertices() {
    vertexArray.reset();
    vertices = nullptr;
    vertexCount = 0;
}

float ZC_MESH::QuadWidth() const {
    // Corners 0 and 1 share the edge at y 0, so after SetQuadSize(64, 32) this gives 64.
    return vertices ? vertices[1].x - vertices[0].x : 0.0f;
}

float ZC_MESH::QuadHeight() const {
    return vertices ? vertices[3].y - vertices[0].y : 0.0f;
}

void ZC_MESH::SetQuadSize(float w, float h) {
    if (!vertices) return;
    const float xs[4] = {0.0f, w, w, 0.0f};
    const float ys[4] = {0.0f, 0.0f, h, h};
    for (int i = 0; i < 4; ++i) {
        vertices[i].x = xs[i];
        vertices[i].y = ys[i];
        vertices[i].z = 0.0f;
    }
}

void ZC_MESH::SetQuadTexCoords(float u0, float v0, float u1, float v1) {
    if (!vertices) return;
    vertices[0].u = u0, vertices[0].v = v0;
    vertices[1].u = u1, vertices[1].v = v0;
    vertices[2].u = u1, vertices[2].v = v1;
    vertices[3].u = u0, vertices[3].v = v1;
}

void ZC_MESH::SetQuadColor(uint32_t argb) {
    SetVertexColor(vertices, vertices ? 4 : 0, argb);
}

void ZC_MESH::DrawMesh() const {
    if (!g_RenderDevice || !vertices) return;
    // Without a transform the device keeps the world matrix that was set last.
    if (transform) SetWorldTransform(transform);
    g_RenderDevice->DrawVertices(vertices, texture, renderState, vertexCount, indices, indexCount);
}

void ZC_MESH::DrawAt(ZC_MESH& mesh, float x, float y, float rotation, float scaleX, float scaleY) {
    // A scaleY of 0 asks for an even scale: scaleX 2 with scaleY 0 draws at 2 by 2.
    if (scaleY == 0.0f) scaleY = scaleX;
    // A mesh without a transform of its own is drawn through a passing one.
    ZS_TRANSFORM3 passing;
    ZS_TRANSFORM3* owned = mesh.transform;
    ZS_TRANSFORM3& t = owned ? *owned : passing;
    const ZS_TRANSFORM3 saved = t;
    t.posX = x, t.posY = y, t.posZ = 0.0f;
    t.rotX = 0.0f, t.rotY = 0.0f, t.rotZ = rotation;
    t.scaleX = scaleX, t.scaleY = scaleY, t.scaleZ = 1.0f;
    mesh.transform = &t;
    mesh.DrawMesh();
    // This has to happen before returning, since `passing` ends with this call and the mesh would
    // keep a pointer to it.
    mesh.transform = owned;
    t.posX = saved.posX, t.posY = saved.posY, t.posZ = 0.0f;
    t.rotX = saved.rotX, t.rotY = saved.rotY, t.rotZ = saved.rotZ;
    t.scaleX = saved.scaleX, t.scaleY = saved.scaleY, t.scaleZ = 1.0f;
}

}  // namespace ZAR
