#pragma once

#include <cstdint>

namespace ZAR {

// The 32-bit render-state word that every draw carries. Only bits 0 to 17 take part in the
// comparison of two states; bits 19 to 31 are free.
struct ZS_RENDER_STATE {
    static constexpr uint32_t kBlendOff = 1u << 0;
    static constexpr uint32_t kBlendOn = 1u << 1;
    static constexpr uint32_t kAdditive = 1u << 2;
    static constexpr int kFilterShift = 4;  // bits 4 to 7
    static constexpr uint32_t kFilterMask = 0xfu << kFilterShift;
    static constexpr uint32_t kDepthTest = 1u << 9;
    static constexpr uint32_t kTextured = 1u << 10;
    static constexpr uint32_t kLighting = 1u << 11;
    static constexpr int kPrimitiveShift = 12;  // bits 12 to 14
    static constexpr uint32_t kPrimitiveMask = 0x7u << kPrimitiveShift;
    static constexpr int kAddressShift = 15;  // bits 15 and 16
    static constexpr uint32_t kAddressMask = 0x3u << kAddressShift;
    static constexpr uint32_t kFirstCamera = 1u << 17;
    static constexpr uint32_t kAntialias = 1u << 18;
    static constexpr uint32_t kCompareMask = (1u << 18) - 1;  // bits 0 to 17

    // Values of bits 4 to 7; 1 filters by point as 0 does.
    static constexpr uint32_t kFilterPoint = 0, kFilterPointToo = 1, kFilterLinear = 2,
                              kFilterAnisotropic = 3;
    // Values of bits 12 to 14.
    static constexpr uint32_t kPointList = 0, kLineList = 1, kTriangleList = 2, kPointSprites = 3;
    // Texture addressing, bits 15 and 16: repeat across and down instead of clamping.
    static constexpr uint32_t kWrapU = 1u << kAddressShift;
    static constexpr uint32_t kWrapV = 2u << kAddressShift;

    // The words the drawn objects start with. Quads, meshes, sprites and text: blending,
    // anisotropic filter, textured triangles (0x2432).
    static constexpr uint32_t kTexturedTriangles = kBlendOn | (kFilterAnisotropic << kFilterShift) |
                                                   kTextured | (kTriangleList << kPrimitiveShift);
    // Particles: additive blending, point filter, textured point sprites (0x3416).
    static constexpr uint32_t kAdditivePointSprites =
        kBlendOn | kAdditive | (kFilterPointToo << kFilterShift) | kTextured |
        (kPointSprites << kPrimitiveShift);

    uint32_t word = 0;

    static bool SameState(uint32_t a, uint32_t b) { return ((a ^ b) & kCompareMask) == 0; }
    static uint32_t Filter(uint32_t s) { return (s & kFilterMask) >> kFilterShift; }
    static uint32_t Primitive(uint32_t s) { return (s & kPrimitiveMask) >> kPrimitiveShift; }
    static bool WrapU(uint32_t s) { return (s & kWrapU) != 0; }
    static bool WrapV(uint32_t s) { return (s & kWrapV) != 0; }
    // Blending is on exactly when bit 1 is set and bit 0 is clear.
    static bool Blending(uint32_t s) { return (s & kBlendOn) && !(s & kBlendOff); }
    // Indices per primitive; 0 for the values 4 to 7, which draw nothing.
    static int IndicesPerPrimitive(uint32_t s) {
        switch (Primitive(s)) {
            case kPointList:
            case kPointSprites:
                return 1;
            case kLineList:
                return 2;
            case kTriangleList:
                return 3;
            default:
                return 0;
        }
    }
};

static_assert(ZS_RENDER_STATE::kTexturedTriangles == 0x2432);
static_assert(ZS_RENDER_STATE::kAdditivePointSprites == 0x3416);

}  // namespace ZAR
