#pragma once

#include <cstdint>

namespace ZAR {

// The vertex of every draw: position, normal, ARGB colour, texture coordinates.
struct ZS_VERTEX {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float nx = 0.0f, ny = 0.0f, nz = 0.0f;
    uint32_t color = 0;  // ARGB: alpha in the top byte
    float u = 0.0f, v = 0.0f;
};
static_assert(sizeof(ZS_VERTEX) == 36, "ZS_VERTEX is 36 bytes");

// Writes one ARGB colour into each of the first count vertices.
void SetVertexColor(ZS_VERTEX* vertices, int count, uint32_t argb);

}  // namespace ZAR
