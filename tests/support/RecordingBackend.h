/*
 * Lets a test run rendering code without a graphics device and then inspect what arrived. The test
 * sets the knobs first, to make device calls fail or report a status, and reads the record fields
 * afterwards. The setters change one live state, while a draw stores its own copy, so later setter
 * calls do not alter draws already recorded. ClearRecord starts a new measurement without undoing
 * the device, the buffers or the state.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/RenderBackend.h"

namespace ZAR {

// A render backend that draws nothing and remembers every call, for unit tests and the
// CPU side of benchmarks. Its public fields are the record and the knobs.
class RecordingBackend : public RenderBackend {
public:
    // The backend state that one draw saw.
    struct StateSnapshot {
        bool blending = false;
        bool additive = false;
        bool depthTest = false;
        bool lighting = false;
        Filter filter = Filter::kPoint;
        bool pointSprites = false;
        bool wrapU = false;
        bool wrapV = false;
        bool antialias = false;
        // The handle last bound; 0 until the first bind.
        uint32_t texture = 0;
        ZS_MATRIX4 transform;
    };
    struct IndexedDraw {
        Primitive primitive = Primitive::kTriangles;
        int vertexCount = 0;
        int indexCount = 0;
        // Stored as passed, without a check against indexCount.
        int primitiveCount = 0;
        StateSnapshot state;
        std::vector<ZS_VERTEX> vertices;  // empty unless keepGeometry
        std::vector<uint16_t> indices;
    };
    struct PointDraw {
        int count = 0;
        // Index of the block's first point in the point buffer, not a byte offset.
        int ringPosition = 0;
        bool discard = false;
        StateSnapshot state;
        std::vector<ZS_POINT_VERTEX> points;  // empty unless keepGeometry
    };
    struct Texture {
        int width = 0;
        int height = 0;
        // Width * height * 4 bytes, copied at upload, so the caller's pixels need not outlive the
        // call.
        std::vector<uint8_t> rgba;
    };

    // Knobs.
    bool failCreateDevice = false;
    // A failed Reset is still counted, but the output size keeps its earlier value.
    bool failReset = false;
    // Clear stores the new clearColor even when this makes it report failure.
    bool failClear = false;
    bool failBeginScene = false;
    bool anisotropy = true;
    // When off, draws still carry counts and state and their indices are still checked; only the
    // copies are skipped.
    bool keepGeometry = true;
    DeviceStatus status = DeviceStatus::kOk;

    // Record.
    StateSnapshot state;
    // Indexed and point draws go to separate lists, so their order relative to each other is not
    // kept.
    std::vector<IndexedDraw> draws;
    std::vector<PointDraw> pointDraws;
    std::map<uint32_t, Texture> textures;  // live texture objects
    // Setters, draws and texture calls leave no entry here.
    std::vector<std::string> calls;        // names of the frame and device calls, in order
    int createDeviceCount = 0;
    int resetCount = 0;
    int presentCount = 0;
    int blendingChanges = 0;
    int filterChanges = 0;
    int outputWidth = 0;
    int outputHeight = 0;
    uint32_t clearColor = 0;

    void ClearRecord();

    bool CreateDevice() override;
    bool HasDevice() const override { return device_; }
    bool Reset(int outputWidth, int outputHeight) override;
    DeviceStatus TestDevice() override { return status; }
    bool CreateBuffers(int vertexCapacity, int indexCapacity, int pointCapacity) override;
    void ReleaseBuffers() override;
    std::string LastError() const override { return "recording backend"; }

    bool BeginScene() override;
    bool Clear(uint32_t argb) override;
    void EndScene() override;
    void Present() override;

    void SetBlending(bool on) override;
    void SetAdditive(bool on) override { state.additive = on; }
    void SetDepthTest(bool on) override { state.depthTest = on; }
    void SetLighting(bool on) override { state.lighting = on; }
    void SetFilter(Filter filter) override;
    bool SupportsAnisotropy() const override { return anisotropy; }
    void SetPointSprites(bool on) override { state.pointSprites = on; }
    void SetAddressing(bool wrapU, bool wrapV) override;
    void SetAntialias(bool on) override { state.antialias = on; }

    void SetTransform(const ZS_MATRIX4& transform) override { state.transform = transform; }
    void BindTexture(uint32_t handle) override { state.texture = handle; }

    void DrawIndexed(Primitive primitive, const ZS_VERTEX* vertices, int vertexCount,
                     const uint16_t* indices, int indexCount, int primitiveCount) override;
    void DrawPointBlock(const ZS_POINT_VERTEX* points, int count, int ringPosition,
                        bool discard) override;

    uint32_t UploadTexture(int width, int height, const uint8_t* rgba) override;
    void DeleteTexture(uint32_t handle) override;
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;

private:
    bool device_ = false;
    bool buffers_ = false;
    // Capacities count elements, not bytes.
    int vertexCapacity_ = 0;
    int indexCapacity_ = 0;
    int pointCapacity_ = 0;
    // Starts at 1 because UploadTexture returns 0 when there is no device; handles rise by one and
    // deletion does not free them for reuse.
    uint32_t nextTexture_ = 1;
};

}  // namespace ZAR
