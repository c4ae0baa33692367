#pragma once

#include <cstdint>

namespace ZAR {

// A texture of the render device. Width and height are those of the source image (or the
// size asked for). The handle is the backend's texture object, 0 until the texture has been
// uploaded on the main thread.
struct ZS_TEXTURE {
    uint32_t handle = 0;
    int32_t width = 0;
    int32_t height = 0;
};

}  // namespace ZAR
