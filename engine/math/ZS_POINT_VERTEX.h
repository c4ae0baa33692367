#pragma once

#include <cstdint>
#include <type_traits>

namespace ZAR {

// The point-sprite vertex: position, size in pixels, ARGB colour.
struct ZS_POINT_VERTEX {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float size = 1.0f;
    uint32_t color = 0;
};
static_assert(sizeof(ZS_POINT_VERTEX) == 20, "ZS_POINT_VERTEX is 20 bytes");

// A plain linked point record. Any record type that starts with the 20 vertex bytes and has
// a `next` pointer (a particle, say) can be handed to ZC_RENDER_DEVICE::DrawPoints.
struct PointNode {
    ZS_POINT_VERTEX vertex;
    PointNode* next = nullptr;
};

template <class Record>
constexpr bool IsPointRecord = std::is_standard_layout_v<Record> &&
                               sizeof(Record) >= sizeof(ZS_POINT_VERTEX);

}  // namespace ZAR
