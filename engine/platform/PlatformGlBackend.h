#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/RenderBackend.h"

namespace ZAR {

class PlatformWindow;

// The render backend on OpenGL 3.3 core (libepoxy) in the SDL window: one shader (texture
// times vertex colour, or the vertex colour alone), ARGB vertex colours as BGRA bytes,
// filters and addressing through sampler objects, point sprites through gl_PointSize and
// gl_PointCoord. The device's matrices use Direct3D's depth range; SetTransform maps it.
class PlatformGlBackend : public RenderBackend {
public:
    explicit PlatformGlBackend(PlatformWindow* window);
    ~PlatformGlBackend() override;

    bool CreateDevice() override;
    bool HasDevice() const override { return context_ != nullptr; }
    bool Reset(int outputWidth, int outputHeight) override;
    DeviceStatus TestDevice() override { return DeviceStatus::kOk; }  // GL is never lost
    bool CreateBuffers(int vertexCapacity, int indexCapacity, int pointCapacity) override;
    void ReleaseBuffers() override;
    std::string LastError() const override { return error_; }

    bool BeginScene() override;
    bool Clear(uint32_t argb) override;
    void EndScene() override {}
    void Present() override;

    void SetBlending(bool on) override;
    void SetAdditive(bool on) override;
    void SetDepthTest(bool on) override;
    void SetLighting(bool) override {}  // no lights are ever set: nothing to do
    void SetFilter(Filter filter) override;
    bool SupportsAnisotropy() const override { return maxAnisotropy_ > 1.0f; }
    void SetPointSprites(bool on) override;
    void SetAddressing(bool wrapU, bool wrapV) override;
    void SetAntialias(bool on) override;

    void SetTransform(const ZS_MATRIX4& transform) override;
    void BindTexture(uint32_t handle) override;

    void DrawIndexed(Primitive primitive, const ZS_VERTEX* vertices, int vertexCount,
                     const uint16_t* indices, int indexCount, int primitiveCount) override;
    void DrawPointBlock(const ZS_POINT_VERTEX* points, int count, int ringPosition,
                        bool discard) override;

    uint32_t UploadTexture(int width, int height, const uint8_t* rgba) override;
    void DeleteTexture(uint32_t handle) override;
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;

    // Draw calls issued since the counter was last cleared (for benchmarks).
    int drawCalls = 0;

private:
    bool BuildProgram();
    void BindSampler();
    void Release();

    PlatformWindow* window_;
    void* context_ = nullptr;
    std::string error_;
    uint32_t program_ = 0;
    int transformLocation_ = -1;
    int texturedLocation_ = -1;
    int pointSpriteLocation_ = -1;
    uint32_t vertexArray_ = 0, pointArray_ = 0;
    uint32_t vertexBuffer_ = 0, indexBuffer_ = 0, pointBuffer_ = 0;
    int vertexCapacity_ = 0, indexCapacity_ = 0, pointCapacity_ = 0;
    intptr_t vertexCursor_ = 0, indexCursor_ = 0;  // next free byte of the stream buffers
    uint32_t samplers_[12] = {};
    uint32_t boundSampler_ = 0;
    float maxAnisotropy_ = 1.0f;
    Filter filter_ = Filter::kPoint;
    bool wrapU_ = false, wrapV_ = false;
    bool additive_ = false;
    uint32_t boundTexture_ = 0;
    ZS_MATRIX4 transform_;
    bool transformSet_ = false;
    int viewportWidth_ = 0, viewportHeight_ = 0;
};

}  // namespace ZAR
