/*
 * Gives a run of vertices one colour; a null array or a count below one writes nothing.
 */
#include "engine/math/ZS_VERTEX.h"

namespace ZAR {

void SetVertexColor(ZS_VERTEX* vertices, int count, uint32_t argb) {
    if (!vertices) return;
    for (int i = 0; i < count; ++i) vertices[i].color = argb;
}

}  // namespace ZAR
