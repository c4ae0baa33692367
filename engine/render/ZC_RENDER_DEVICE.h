#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/math/Camera.h"
#include "engine/math/Matrix.h"
#include "engine/math/ZS_POINT_VERTEX.h"
#include "engine/math/ZS_VERTEX.h"
#include "engine/platform/RenderBackend.h"
#include "engine/render/ZS_RENDER_STATE.h"
#include "engine/render/ZS_TEXTURE.h"

namespace ZAR {

class ZC_WINDOW;

// The engine's one drawing device and its 2-D batch renderer. Draws are transformed by the
// world matrix on the processor and appended to one batch, which is drawn when the texture
// or the state word (bits 0 to 17) changes, the buffers fill, or the frame ends.
//
// Threads: drawing is main-thread only. Textures may be created and destroyed from any
// thread: they are decoded at once and uploaded (or freed) on the main thread.
class ZC_RENDER_DEVICE {
public:
    static constexpr int kVertexCapacity = 8192;
    static constexpr int kIndexCapacity = 8192 * 6 - 12;
    static constexpr int kPointCapacity = 4096;
    static constexpr int kPointBlock = 512;
    static constexpr int kDefaultTextureSize = 16;
    static constexpr uint32_t kResetState =
        ZS_RENDER_STATE::kBlendOn | ZS_RENDER_STATE::kFirstCamera;

    // Draws through the backend it is given (EngineInit gives it the GL backend); without one
    // Init fails.
    explicit ZC_RENDER_DEVICE(std::unique_ptr<RenderBackend> backend);
    ~ZC_RENDER_DEVICE();
    ZC_RENDER_DEVICE(const ZC_RENDER_DEVICE&) = delete;
    ZC_RENDER_DEVICE& operator=(const ZC_RENDER_DEVICE&) = delete;

    // -1 when no device or no default texture can be made (LastError says why), else 1.
    int Init(float nearPlane, float farPlane, ZC_WINDOW* window);
    void SetDisplayMode(int width, int height, bool fullScreen, bool keepAspect);
    bool ResetDevice();
    bool CreateDevice();
    void SetProjection();
    void UpdateLetterbox();

    // 1 frame begun; -1 inside a frame, device lost or clear failed; -110 after a reset;
    // 0 when the scene could not begin.
    int BeginFrame();
    // -1 when no frame is open, else 0.
    int EndFrame();

    // Batches one draw. Indices are relative to this draw's vertices; without indices the
    // vertices are drawn in order. A draw larger than the buffers is split by primitive.
    void DrawVertices(const ZS_VERTEX* vertices, ZS_TEXTURE* texture, uint32_t state,
                      int vertexCount, const uint16_t* indices, int indexCount);
    // Draws a linked list of point records at once (see PointNode).
    template <class Record>
    void DrawPoints(const Record* firstPoint, ZS_TEXTURE* texture, uint32_t state) {
        static_assert(IsPointRecord<Record>, "a point record starts with a ZS_POINT_VERTEX");
        DrawPointChain(
            firstPoint,
            [](const void* record) -> const void* {
                return static_cast<const Record*>(record)->next;
            },
            texture, state);
    }
    using PointNext = const void* (*)(const void* record);
    void DrawPointChain(const void* firstPoint, PointNext next, ZS_TEXTURE* texture,
                        uint32_t state);
    // True when the state was applied, false when it was already current.
    bool ApplyRenderState(uint32_t state);
    void Flush();

    // Textures, from any thread. A file or image that cannot be decoded gives the default
    // texture. CreateTexture makes a transparent black texture; nullptr for a bad size.
    ZS_TEXTURE* CreateTexture(int width, int height);
    ZS_TEXTURE* LoadTextureFromFile(const std::string& path);
    ZS_TEXTURE* LoadTextureFromMemory(const void* bytes, size_t size);
    // RGBA bytes, rows from the top.
    ZS_TEXTURE* CreateTextureFromPixels(int width, int height, std::vector<uint8_t> rgba);
    // -1 for none, the default texture or an unknown texture; 1 when released.
    int ReleaseTexture(ZS_TEXTURE* texture);
    // True when the texture was the device's and is gone; the default texture stays.
    bool DestroyTexture(ZS_TEXTURE* texture);
    ZS_TEXTURE* DefaultTexture() const { return defaultTexture_; }
    bool OwnsTexture(ZS_TEXTURE* texture) const;
    size_t TextureCount() const;
    // Uploads and frees what other threads asked for; main thread only (BeginFrame runs it).
    void ProcessTextureRequests();

    void Destroy();

    // The frame being drawn (RGBA, rows from the top); flushes first. For tests.
    bool ReadFramePixels(std::vector<uint8_t>& rgba, int& width, int& height);

    // Callers set the world matrix before each draw.
    ZS_MATRIX4 worldMatrix;
    uint32_t clearColor = 0xff444444;

    uint32_t CurrentState() const { return state_; }
    bool InFrame() const { return !betweenFrames_; }
    int PointRingPosition() const { return pointRing_; }
    int BatchedVertexCount() const { return batchVertexCount_; }
    int BatchedIndexCount() const { return batchIndexCount_; }
    const ZS_MATRIX4& ProjectionMatrix() const { return projection_; }
    const ZS_MATRIX4& LetterboxMatrix() const { return letterbox_; }
    static const ZS_MATRIX4& ViewMatrix();
    ZS_CAMERA& FirstCamera() { return firstCamera_; }
    ZS_CAMERA& SecondCamera() { return secondCamera_; }
    const ZS_CAMERA* CurrentCamera() const { return currentCamera_; }
    int GameWidth() const { return gameWidth_; }
    int GameHeight() const { return gameHeight_; }
    int OutputWidth() const { return outputWidth_; }
    int OutputHeight() const { return outputHeight_; }
    bool FullScreen() const { return fullScreen_; }
    bool KeepAspect() const { return keepAspect_; }
    RenderBackend* Backend() const { return backend_.get(); }
    const std::string& LastError() const { return lastError_; }

private:
    struct PendingUpload {
        ZS_TEXTURE* texture;
        std::vector<uint8_t> rgba;
    };

    void AppendDraw(const ZS_VERTEX* vertices, int vertexCount, const uint16_t* indices,
                    int indexCount);
    void DrawOversized(const ZS_VERTEX* vertices, int vertexCount, const uint16_t* indices,
                       int indexCount, int perPrimitive);
    void BindForDraw(ZS_TEXTURE* texture, uint32_t state);
    void SetCameraTransform();
    void ApplyFixedStates();
    ZS_TEXTURE* AddTexture(int width, int height, std::vector<uint8_t> rgba);
    ZS_TEXTURE* DecodeFailed();
    void DeleteHandleLocked(uint32_t handle);

    std::unique_ptr<RenderBackend> backend_;
    ZC_WINDOW* window_ = nullptr;
    uint32_t state_ = 0;
    ZS_TEXTURE* currentTexture_ = nullptr;
    bool textureKnown_ = false;
    ZS_TEXTURE* defaultTexture_ = nullptr;
    bool betweenFrames_ = true;
    float nearPlane_ = 0.1f;
    float farPlane_ = 0.0f;
    ZS_MATRIX4 projection_;
    ZS_MATRIX4 letterbox_;
    ZS_CAMERA firstCamera_;
    ZS_CAMERA secondCamera_;
    ZS_CAMERA* currentCamera_ = &firstCamera_;
    ZS_MATRIX4 cameraTransform_;  // camera view x view x projection, for transformView_
    ZS_MATRIX4 transformView_;
    bool transformValid_ = false;
    int pointRing_ = 0;
    int batchVertexCount_ = 0;
    int batchIndexCount_ = 0;
    std::vector<ZS_VERTEX> batchVertices_;
    std::vector<uint16_t> batchIndices_;
    std::vector<ZS_POINT_VERTEX> pointBlock_;
    std::vector<int> remap_;
    bool fullScreen_ = false;
    bool keepAspect_ = false;
    bool modeSet_ = false;
    int gameWidth_ = 1024;
    int gameHeight_ = 768;
    int outputWidth_ = 1024;
    int outputHeight_ = 768;
    std::string lastError_;

    mutable std::mutex textureMutex_;  // guards the texture map and the two queues
    std::map<ZS_TEXTURE*, std::unique_ptr<ZS_TEXTURE>> textures_;
    std::vector<PendingUpload> pendingUploads_;
    std::vector<uint32_t> pendingDeletes_;
};

}  // namespace ZAR
