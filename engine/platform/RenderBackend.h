#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Matrix.h"
#include "engine/math/ZS_POINT_VERTEX.h"
#include "engine/math/ZS_VERTEX.h"

namespace ZAR {

// What the render device needs from a drawing interface. The device keeps the batching
// logic (state words, flush rules, cameras, the point ring); a backend only draws. The GL
// backend lives in engine/platform; the recording backend serves unit tests.
class RenderBackend {
public:
    enum class DeviceStatus { kOk, kLost, kNeedsReset };
    enum class Primitive { kPoints, kLines, kTriangles };
    enum class Filter { kPoint, kLinear, kAnisotropic };

    virtual ~RenderBackend() = default;

    // Makes the device; false when none can be made (LastError says why).
    virtual bool CreateDevice() = 0;
    virtual bool HasDevice() const = 0;
    // Re-creates the device's size-dependent state for an output of this size.
    virtual bool Reset(int outputWidth, int outputHeight) = 0;
    virtual DeviceStatus TestDevice() = 0;
    virtual bool CreateBuffers(int vertexCapacity, int indexCapacity, int pointCapacity) = 0;
    virtual void ReleaseBuffers() = 0;
    virtual std::string LastError() const = 0;

    virtual bool BeginScene() = 0;
    // Colour, depth 1 and stencil 0.
    virtual bool Clear(uint32_t argb) = 0;
    virtual void EndScene() = 0;
    virtual void Present() = 0;

    virtual void SetBlending(bool on) = 0;
    virtual void SetAdditive(bool on) = 0;
    virtual void SetDepthTest(bool on) = 0;
    virtual void SetLighting(bool on) = 0;
    virtual void SetFilter(Filter filter) = 0;
    virtual bool SupportsAnisotropy() const = 0;
    virtual void SetPointSprites(bool on) = 0;
    virtual void SetAddressing(bool wrapU, bool wrapV) = 0;
    virtual void SetAntialias(bool on) = 0;

    // Camera view, view and projection in one matrix, row-vector convention, depth 0..1.
    virtual void SetTransform(const ZS_MATRIX4& transform) = 0;
    // A texture object from UploadTexture, or 0 to draw with the vertex colour alone.
    virtual void BindTexture(uint32_t handle) = 0;

    // The whole batch: vertices already in world space, indices relative to the batch.
    virtual void DrawIndexed(Primitive primitive, const ZS_VERTEX* vertices, int vertexCount,
                             const uint16_t* indices, int indexCount, int primitiveCount) = 0;
    // One block of points written at ringPosition of the point buffer (discard restarts it).
    virtual void DrawPointBlock(const ZS_POINT_VERTEX* points, int count, int ringPosition,
                                bool discard) = 0;

    // RGBA bytes, rows from the top; returns the texture object, 0 on failure.
    virtual uint32_t UploadTexture(int width, int height, const uint8_t* rgba) = 0;
    virtual void DeleteTexture(uint32_t handle) = 0;

    // The frame being drawn, RGBA bytes with rows from the top; false when not supported.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
};

}  // namespace ZAR
