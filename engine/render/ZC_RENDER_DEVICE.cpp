/*
 * Turns draws into backend calls. DrawVertices compares texture and state word with the current
 * ones, BindForDraw flushes and switches, AppendDraw copies the transformed vertices in, and Flush
 * submits them. Point chains skip the batch and move through a ring of blocks. Init comes first,
 * and BeginFrame and EndFrame bracket a frame. Textures live in a map under one mutex; uploads and
 * deletes asked for off the main thread, or with no device, wait in queues for
 * ProcessTextureRequests.
 */
#include "engine/render/ZC_RENDER_DEVICE.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/MainThread.h"
#include "engine/core/ZS_ENGINE_CALLBACKS.h"
#include "engine/platform/PlatformImage.h"
#include "engine/platform/PlatformMessageBox.h"
#include "engine/render/ZC_WINDOW.h"

namespace ZAR {
namespace {

using RS = ZS_RENDER_STATE;
constexpr float kPi = 3.14159265358979f;
// At this limit an RGBA image takes 16384 * 16384 * 4 bytes, which is 1 GiB.
constexpr int kMaxTextureSide = 16384;

// The default case also takes the primitives that draw nothing; Flush skips those before calling
// here, because they have 0 indices per primitive.
RenderBackend::Primitive BackendPrimitive(uint32_t state) {
    switch (RS::Primitive(state)) {
        case RS::kLineList:
            return RenderBackend::Primitive::kLines;
        case RS::kTriangleList:
            return RenderBackend::Primitive::kTriangles;
        default:
            return RenderBackend::Primitive::kPoints;
    }
}

// Position times the world matrix; the world matrix is affine.
inline void TransformPosition(const ZS_MATRIX4& w, float& x, float& y, float& z) {
    // The parameters are references that get overwritten one by one, so the old values are kept
    // for the later sums.
    const float ix = x, iy = y, iz = z;
    x = ix * w.m[0][0] + iy * w.m[1][0] + iz * w.m[2][0] + w.m[3][0];
    y = ix * w.m[0][1] + iy * w.m[1][1] + iz * w.m[2][1] + w.m[3][1];
    z = ix * w.m[0][2] + iy * w.m[1][2] + iz * w.m[2][2] + w.m[3][2];
}

bool ValidTextureSize(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxTextureSide && height <= kMaxTextureSide;
}

}  // namespace

// The batch vectors get their full size here, because AppendDraw writes into them by position and
// never grows them.
ZC_RENDER_DEVICE::ZC_RENDER_DEVICE(std::unique_ptr<RenderBackend> backend)
    : backend_(std::move(backend)), batchVertices_(kVertexCapacity), batchIndices_(kIndexCapacity) {
    pointBlock_.reserve(kPointBlock);
}

// Destroy may have run already; a second run finds no backend and empty containers.
ZC_RENDER_DEVICE::~ZC_RENDER_DEVICE() {
    Destroy();
}

int ZC_RENDER_DEVICE::Init(float nearPlane, float farPlane, ZC_WINDOW* window) {
    window_ = window;
    nearPlane_ = nearPlane;
    farPlane_ = farPlane;
    if (!backend_) {
        lastError_ = "no drawing backend";
        return -1;
    }
    fullScreen_ = false;
    keepAspect_ = false;
    gameWidth_ = outputWidth_ = 1024;
    gameHeight_ = outputHeight_ = 768;
    if (!ResetDevice()) {
        lastError_ = backend_->LastError();
        return -1;
    }
    // Made once, so calling Init again keeps the same pointer. A device exists by now, so on the
    // main thread the pixels are uploaded at once.
    if (!defaultTexture_) defaultTexture_ = CreateTexture(kDefaultTextureSize, kDefaultTextureSize);
    if (!defaultTexture_) {
        lastError_ = "the default texture cannot be made";
        return -1;
    }
    currentCamera_ = &firstCamera_;
    SetProjection();
    return 1;
}

void ZC_RENDER_DEVICE::SetDisplayMode(int width, int height, bool fullScreen, bool keepAspect) {
    if (width == gameWidth_ && height == gameHeight_ && fullScreen == fullScreen_ &&
        keepAspect == keepAspect_)
        return;
    gameWidth_ = width;
    gameHeight_ = height;
    fullScreen_ = fullScreen;
    keepAspect_ = keepAspect;
    outputWidth_ = width;
    outputHeight_ = height;
    // Full screen with kept aspect draws at the desktop's size and lets the letterbox matrix fit
    // the game in: a 1024 by 768 game on a 1920 by 1080 desktop has an output of 1920 by 1080.
    // Otherwise the output has the game's size.
    if (fullScreen && keepAspect && window_ && window_->desktopWidth > 0 &&
        window_->desktopHeight > 0) {
        outputWidth_ = window_->desktopWidth;
        outputHeight_ = window_->desktopHeight;
    }
    ResetDevice();
}

bool ZC_RENDER_DEVICE::CreateDevice() {
    return backend_ && backend_->CreateDevice();
}

bool ZC_RENDER_DEVICE::ResetDevice() {
    if (!backend_) return false;
    // The batch goes out under the old state and output size, before its buffers are released.
    Flush();
    backend_->ReleaseBuffers();
    if (!backend_->HasDevice() && !CreateDevice()) return false;
    if (!backend_->Reset(outputWidth_, outputHeight_)) return false;
    if (!backend_->CreateBuffers(kVertexCapacity, kIndexCapacity, kPointCapacity)) return false;
    batchVertexCount_ = 0;
    batchIndexCount_ = 0;
    pointRing_ = 0;
    // Set directly, not through ApplyRenderState, so ApplyFixedStates must bring the backend to
    // what this word says.
    state_ = kResetState;
    currentCamera_ = &firstCamera_;  // the reset word names the first camera
    ApplyFixedStates();
    ProcessTextureRequests();
    // The letterbox comes before the projection, which has it multiplied in.
    UpdateLetterbox();
    SetProjection();
    RaiseSlot(kSlotDeviceRestored);
    return true;
}

void ZC_RENDER_DEVICE::ApplyFixedStates() {
    backend_->SetDepthTest(false);
    backend_->SetLighting(false);
    backend_->SetBlending(true);
    backend_->SetAdditive(false);
    backend_->SetFilter(RenderBackend::Filter::kPoint);
    backend_->SetPointSprites(false);
    backend_->SetAddressing(false, false);
    backend_->SetAntialias(false);
    backend_->BindTexture(0);
    currentTexture_ = nullptr;
    // Forces the next draw to bind, even one without a texture, whose null pointer would otherwise
    // match currentTexture_.
    textureKnown_ = false;
}

void ZC_RENDER_DEVICE::UpdateLetterbox() {
    // Identity stays in place in a window or when both sizes match, so the projection is then
    // unchanged.
    letterbox_.SetIdentity();
    if (fullScreen_ && keepAspect_ && (outputWidth_ != gameWidth_ || outputHeight_ != gameHeight_))
        letterbox_ = ZS_MATRIX4::Letterbox(float(gameWidth_), float(gameHeight_),
                                           float(outputWidth_), float(outputHeight_));
}

const ZS_MATRIX4& ZC_RENDER_DEVICE::ViewMatrix() {
    // Negates y and z: screen y grows downwards and the scene lies in front of the camera.
    static const ZS_MATRIX4 view = ZS_MATRIX4::YawPitchRoll(kPi, 0.0f, kPi);
    return view;
}

void ZC_RENDER_DEVICE::SetProjection() {
    const float aspect = float(gameWidth_ + 1) / float(gameHeight_ + 1);
    // A 45 degree view spans the game height plus one at half that height over tan(22.5 degrees),
    // and the far plane is put at twice this distance. For a height of 768 that is about 928, so
    // the far plane is about 1857. The value is stored and used by later calls.
    if (farPlane_ == 0.0f)
        farPlane_ = 2.0f * (float(gameHeight_ + 1) / 2.0f) / std::tan(kPi / 8.0f);
    // The letterbox is the last factor, so it scales the picture after the perspective.
    projection_ = ZS_MATRIX4::Product(
        ZS_MATRIX4::PerspectiveFovLH(kPi / 4.0f, aspect, 0.1f, farPlane_), letterbox_);
    firstCamera_.SetSize(float(gameWidth_), float(gameHeight_));
    secondCamera_.SetSize(float(gameWidth_), float(gameHeight_));
    // The cached product contains the old projection, so it must be rebuilt even if the camera has
    // not moved.
    transformValid_ = false;
    SetCameraTransform();
}

void ZC_RENDER_DEVICE::SetCameraTransform() {
    if (!backend_) return;
    // The camera may have been moved since: compare its view matrix with the one used.
    if (!transformValid_ ||
        std::memcmp(&transformView_, &currentCamera_->view, sizeof(ZS_MATRIX4)) != 0) {
        transformView_ = currentCamera_->view;
        // Positions are row vectors, so the leftmost matrix applies first: the camera, then the
        // fixed axis flip, then the projection.
        cameraTransform_ =
            ZS_MATRIX4::Product(ZS_MATRIX4::Product(transformView_, ViewMatrix()), projection_);
        transformValid_ = true;
    }
    // Sent on each call, even when the cached product was still good.
    backend_->SetTransform(cameraTransform_);
}

int ZC_RENDER_DEVICE::BeginFrame() {
    if (!betweenFrames_) return -1;
    if (!backend_ || !backend_->HasDevice()) return -1;
    switch (backend_->TestDevice()) {
        case RenderBackend::DeviceStatus::kLost:
            return -1;
        case RenderBackend::DeviceStatus::kNeedsReset:
            // This frame is given up whether or not the reset worked; the next BeginFrame tests
            // the device again.
            ResetDevice();
            return -110;
        case RenderBackend::DeviceStatus::kOk:
            break;
    }
    // Waiting uploads are done before the scene begins, so textures made on other threads are
    // ready for this frame's draws.
    ProcessTextureRequests();
    if (!backend_->BeginScene()) return 0;
    if (!backend_->Clear(clearColor)) {
        // Closes the scene just begun. betweenFrames_ is still true, so the next BeginFrame can
        // try again.
        backend_->EndScene();
        return -1;
    }
    betweenFrames_ = false;
    textureKnown_ = false;
    return 1;
}

int ZC_RENDER_DEVICE::EndFrame() {
    if (betweenFrames_) return -1;
    // The last batch must be submitted while the scene is still open.
    Flush();
    backend_->EndScene();
    backend_->Present();
    betweenFrames_ = true;
    return 0;
}

void ZC_RENDER_DEVICE::BindForDraw(ZS_TEXTURE* texture, uint32_t state) {
    // Queued vertices belong to the old texture and state, so they are drawn before either
    // changes.
    Flush();
    uint32_t handle = 0;
    if ((state & RS::kTextured) && texture) {
        // A texture made on another thread has handle 0 until its upload; running the queue now
        // lets this very draw use it.
        if (texture->handle == 0) ProcessTextureRequests();
        handle = texture->handle;
    }
    backend_->BindTexture(handle);
    // Keeps the caller's pointer even when handle 0 was bound, since DrawVertices compares
    // pointers and not handles.
    currentTexture_ = texture;
    textureKnown_ = true;
    ApplyRenderState(state);
}

void ZC_RENDER_DEVICE::DrawVertices(const ZS_VERTEX* vertices, ZS_TEXTURE* texture, uint32_t state,
                                    int vertexCount, const uint16_t* indices, int indexCount) {
    if (!backend_ || !vertices || vertexCount <= 0) return;
    // Without indices the given indexCount is ignored and each vertex is used once.
    if (!indices) indexCount = vertexCount;
    if (indexCount <= 0) return;
    // A draw that could not fit even an empty batch is split. The limits are 8192 vertices and
    // 49140 indices, so 10000 vertices go this way.
    if (vertexCount > kVertexCapacity || indexCount > kIndexCapacity) {
        BindForDraw(texture, state);
        DrawOversized(vertices, vertexCount, indices, indexCount, RS::IndicesPerPrimitive(state));
        return;
    }
    // BindForDraw also serves to empty a batch that is too full: with 6000 vertices queued, a draw
    // of 3000 would pass 8192, so it starts a new batch.
    if (!RS::SameState(state, state_) || !textureKnown_ || texture != currentTexture_ ||
        batchVertexCount_ + vertexCount > kVertexCapacity ||
        batchIndexCount_ + indexCount > kIndexCapacity)
        BindForDraw(texture, state);
    AppendDraw(vertices, vertexCount, indices, indexCount);
}

// The caller has made sure that the draw fits; nothing here checks the capacities.
void ZC_RENDER_DEVICE::AppendDraw(const ZS_VERTEX* vertices, int vertexCount,
                                  const uint16_t* indices, int indexCount) {
    const int base = batchVertexCount_;
    uint16_t* outIndices = batchIndices_.data() + batchIndexCount_;
    if (indices) {
        bool bad = false;
        for (int i = 0; i < indexCount; ++i) {
            bad |= indices[i] >= vertexCount;
            // Shifts the draw's own numbering to its place in the batch: with 100 vertices queued,
            // index 2 becomes 102.
            outIndices[i] = uint16_t(indices[i] + base);
        }
        // The counts have not moved yet, so returning here leaves the batch as it was and the
        // indices just written get overwritten later.
        if (bad) {
            std::fprintf(stderr,
                         "render device: a draw with an index past its vertices was dropped\n");
            return;
        }
    } else {
        for (int i = 0; i < indexCount; ++i) outIndices[i] = uint16_t(i + base);
    }
    ZS_VERTEX* out = batchVertices_.data() + base;
    // The world matrix is applied now and not at the flush, so callers can change it between draws
    // that share a batch.
    const ZS_MATRIX4 w = worldMatrix;
    for (int i = 0; i < vertexCount; ++i) {
        const ZS_VERTEX& in = vertices[i];
        ZS_VERTEX& o = out[i];
        o = in;
        o.x = in.x * w.m[0][0] + in.y * w.m[1][0] + in.z * w.m[2][0] + w.m[3][0];
        o.y = in.x * w.m[0][1] + in.y * w.m[1][1] + in.z * w.m[2][1] + w.m[3][1];
        o.z = in.x * w.m[0][2] + in.y * w.m[1][2] + in.z * w.m[2][2] + w.m[3][2];
    }
    batchVertexCount_ += vertexCount;
    batchIndexCount_ += indexCount;
}

void ZC_RENDER_DEVICE::DrawOversized(const ZS_VERTEX* vertices, int vertexCount,
                                     const uint16_t* indices, int indexCount, int perPrimitive) {
    if (perPrimitive == 0) return;  // primitives 4 to 7 draw nothing
    // Maps each source vertex to its position in the current chunk, with -1 for not copied yet, so
    // vertices shared by primitives are copied once per chunk.
    remap_.assign(size_t(vertexCount), -1);
    std::vector<ZS_VERTEX> chunkVertices;
    std::vector<uint16_t> chunkIndices;
    std::vector<int> touched;
    chunkVertices.reserve(kVertexCapacity);
    chunkIndices.reserve(kIndexCapacity);
    auto emit = [&] {
        if (!chunkIndices.empty()) {
            // A chunk may fill the whole batch, so the batch is emptied first. The last chunk
            // stays queued, and later draws with the same state can join it.
            Flush();
            AppendDraw(chunkVertices.data(), int(chunkVertices.size()), chunkIndices.data(),
                       int(chunkIndices.size()));
        }
        // Resets only the entries this chunk used, so the cost does not grow with the whole draw
        // for each chunk.
        for (int v : touched) remap_[size_t(v)] = -1;
        touched.clear();
        chunkVertices.clear();
        chunkIndices.clear();
    };
    // Indices left over after the last whole primitive are ignored: 30000 vertices drawn as
    // triangles make 10000 primitives, and 30001 make the same.
    const int primitives = indexCount / perPrimitive;
    for (int p = 0; p < primitives; ++p) {
        int source[3];
        int fresh = 0;
        bool valid = true;
        for (int k = 0; k < perPrimitive; ++k) {
            // Without indices the vertices are taken in order: triangle 2 uses 6, 7 and 8.
            source[k] = indices ? indices[p * perPrimitive + k] : p * perPrimitive + k;
            // A vertex named twice in one new primitive counts twice here. That can only end a
            // chunk a little early, never overfill it.
            if (source[k] >= vertexCount)
                valid = false;
            else if (remap_[size_t(source[k])] < 0)
                ++fresh;
        }
        // Only the primitive with the bad index is left out, whereas AppendDraw drops a whole
        // draw.
        if (!valid) continue;
        // Tested before anything is added, so no primitive is cut in two. After emit the map is
        // clear, and the primitive's vertices are copied into the new chunk.
        if (int(chunkVertices.size()) + fresh > kVertexCapacity ||
            int(chunkIndices.size()) + perPrimitive > kIndexCapacity)
            emit();
        for (int k = 0; k < perPrimitive; ++k) {
            int& slot = remap_[size_t(source[k])];
            if (slot < 0) {
                slot = int(chunkVertices.size());
                chunkVertices.push_back(vertices[source[k]]);
                touched.push_back(source[k]);
            }
            chunkIndices.push_back(uint16_t(slot));
        }
    }
    emit();
}

void ZC_RENDER_DEVICE::Flush() {
    if (batchVertexCount_ == 0) return;
    // state_ must still be the word the batch was filled under, so code that changes it flushes
    // first.
    const int perPrimitive = RS::IndicesPerPrimitive(state_);
    const int primitives = perPrimitive ? batchIndexCount_ / perPrimitive : 0;
    if (backend_ && primitives > 0) {
        // The camera is read at submission, not when a draw is queued. To keep the old view for
        // earlier draws, flush before moving the camera.
        SetCameraTransform();
        backend_->DrawIndexed(BackendPrimitive(state_), batchVertices_.data(), batchVertexCount_,
                              batchIndices_.data(), primitives * perPrimitive, primitives);
    }
    // The batch is emptied even when nothing could be drawn from it.
    batchVertexCount_ = 0;
    batchIndexCount_ = 0;
}

bool ZC_RENDER_DEVICE::ApplyRenderState(uint32_t state) {
    if (RS::SameState(state, state_) || !backend_) return false;
    Flush();
    const uint32_t old = state_;
    const uint32_t changed = old ^ state;
    if (RS::Blending(state) != RS::Blending(old)) backend_->SetBlending(RS::Blending(state));
    if (changed & RS::kAdditive) backend_->SetAdditive(state & RS::kAdditive);
    if (changed & RS::kDepthTest) backend_->SetDepthTest(state & RS::kDepthTest);
    if (changed & RS::kLighting) backend_->SetLighting(state & RS::kLighting);
    if (changed & RS::kFilterMask) {
        const uint32_t filter = RS::Filter(state);
        // Filters 0 and 1 both mean point filtering, so a change between them sends nothing.
        if (filter <= 1) {
            if (RS::Filter(old) > 1) backend_->SetFilter(RenderBackend::Filter::kPoint);
        } else if (filter == RS::kFilterLinear) {
            backend_->SetFilter(RenderBackend::Filter::kLinear);
        } else if (filter == RS::kFilterAnisotropic) {
            backend_->SetFilter(backend_->SupportsAnisotropy() ? RenderBackend::Filter::kAnisotropic
                                                               : RenderBackend::Filter::kLinear);
        }
    }
    if (changed & RS::kPrimitiveMask)
        backend_->SetPointSprites(RS::Primitive(state) == RS::kPointSprites);
    state_ = state;
    // Both cameras share one cached transform; SetCameraTransform rebuilds it when the view
    // matrices differ.
    if (changed & RS::kFirstCamera) {
        currentCamera_ = (state & RS::kFirstCamera) ? &firstCamera_ : &secondCamera_;
        SetCameraTransform();
    }
    // Addressing and antialiasing are sent on any state change, without a comparison with the old
    // word.
    backend_->SetAddressing(RS::WrapU(state), RS::WrapV(state));
    backend_->SetAntialias(state & RS::kAntialias);
    return true;
}

void ZC_RENDER_DEVICE::DrawPointChain(const void* firstPoint, PointNext next, ZS_TEXTURE* texture,
                                      uint32_t state) {
    if (!backend_ || !firstPoint || !next) return;
    // ApplyRenderState does not flush when the state is unchanged, so this call keeps earlier
    // batched draws beneath the points.
    Flush();
    ApplyRenderState(state);
    uint32_t handle = 0;
    if ((state_ & RS::kTextured) && texture) {
        if (texture->handle == 0) ProcessTextureRequests();
        handle = texture->handle;
    }
    backend_->BindTexture(handle);
    currentTexture_ = texture;
    textureKnown_ = true;
    SetCameraTransform();
    // The step at the end of the previous chain may have left the position at the end of the ring.
    if (pointRing_ >= kPointCapacity) pointRing_ = 0;
    pointBlock_.clear();
    for (const void* record = firstPoint; record; record = next(record)) {
        ZS_POINT_VERTEX point;
        // Each record starts with its point, so the copy is transformed and the caller's list
        // stays unchanged.
        std::memcpy(&point, record, sizeof(point));
        TransformPosition(worldMatrix, point.x, point.y, point.z);
        pointBlock_.push_back(point);
        if (int(pointBlock_.size()) == kPointBlock) {
            backend_->DrawPointBlock(pointBlock_.data(), kPointBlock, pointRing_, pointRing_ == 0);
            pointRing_ += kPointBlock;
            if (pointRing_ >= kPointCapacity) pointRing_ = 0;
            pointBlock_.clear();
        }
    }
    if (!pointBlock_.empty())
        backend_->DrawPointBlock(pointBlock_.data(), int(pointBlock_.size()), pointRing_,
                                 pointRing_ == 0);
    // A partly filled block uses up its whole place, which keeps the position a multiple of 512.
    // From 0, a chain of 700 points draws 512 at 0 and 188 at 512, and leaves the ring at 1024.
    pointRing_ += kPointBlock;
}

ZS_TEXTURE* ZC_RENDER_DEVICE::AddTexture(int width, int height, std::vector<uint8_t> rgba) {
    auto owned = std::make_unique<ZS_TEXTURE>();
    ZS_TEXTURE* texture = owned.get();
    texture->width = width;
    texture->height = height;
    std::lock_guard<std::mutex> lock(textureMutex_);
    // The map owns the texture, so the returned pointer holds until DestroyTexture or Destroy.
    textures_.emplace(texture, std::move(owned));
    // Without pixels there is nothing to upload and the handle stays 0.
    if (rgba.empty()) return texture;
    // Backend calls stay on the main thread. Elsewhere the pixels are queued and the caller gets
    // its texture at once, with handle 0 for now.
    if (IsMainThread() && backend_ && backend_->HasDevice())
        texture->handle = backend_->UploadTexture(width, height, rgba.data());
    else
        pendingUploads_.push_back({texture, std::move(rgba)});
    return texture;
}

ZS_TEXTURE* ZC_RENDER_DEVICE::CreateTexture(int width, int height) {
    if (!ValidTextureSize(width, height)) return nullptr;
    return AddTexture(width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * 4, 0));
}

ZS_TEXTURE* ZC_RENDER_DEVICE::CreateTextureFromPixels(int width, int height,
                                                      std::vector<uint8_t> rgba) {
    // The upload gets no byte count, only the sides, so the pixel data must match them exactly.
    if (!ValidTextureSize(width, height) || rgba.size() != size_t(width) * size_t(height) * 4)
        return nullptr;
    return AddTexture(width, height, std::move(rgba));
}

// Failed decodes share the default texture. Before Init has made it, a message is shown and the
// caller gets a 0 by 0 texture with no handle.
ZS_TEXTURE* ZC_RENDER_DEVICE::DecodeFailed() {
    if (defaultTexture_) return defaultTexture_;
    PlatformMessageBox("error", "defaultTexture not exist!!!");
    return AddTexture(0, 0, {});
}

ZS_TEXTURE* ZC_RENDER_DEVICE::LoadTextureFromFile(const std::string& path) {
    if (path.empty()) return defaultTexture_;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    if (!PlatformDecodeImageFile(path, width, height, rgba) || !ValidTextureSize(width, height))
        return DecodeFailed();
    return AddTexture(width, height, std::move(rgba));
}

ZS_TEXTURE* ZC_RENDER_DEVICE::LoadTextureFromMemory(const void* bytes, size_t size) {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    if (!bytes || size == 0 || !PlatformDecodeImageMemory(bytes, size, width, height, rgba) ||
        !ValidTextureSize(width, height))
        return DecodeFailed();
    return AddTexture(width, height, std::move(rgba));
}

int ZC_RENDER_DEVICE::ReleaseTexture(ZS_TEXTURE* texture) {
    if (!texture || texture == defaultTexture_) return -1;
    return DestroyTexture(texture) ? 1 : -1;
}

// The caller holds textureMutex_, which guards pendingDeletes_; locking it again here would
// deadlock.
void ZC_RENDER_DEVICE::DeleteHandleLocked(uint32_t handle) {
    if (handle == 0) return;
    if (IsMainThread() && backend_ && backend_->HasDevice())
        backend_->DeleteTexture(handle);
    else
        pendingDeletes_.push_back(handle);
}

bool ZC_RENDER_DEVICE::DestroyTexture(ZS_TEXTURE* texture) {
    if (!texture || texture == defaultTexture_) return false;
    if (IsMainThread() && texture == currentTexture_) {
        // Queued vertices may still use this texture, so they are drawn before its handle goes.
        Flush();
        currentTexture_ = nullptr;
        textureKnown_ = false;
    }
    std::lock_guard<std::mutex> lock(textureMutex_);
    // Looks the pointer up by value without reading through it, so one already released just gives
    // false.
    auto found = textures_.find(texture);
    if (found == textures_.end()) return false;
    // A queued upload would later write its handle into the freed texture.
    std::erase_if(pendingUploads_, [&](const PendingUpload& p) { return p.texture == texture; });
    DeleteHandleLocked(texture->handle);
    textures_.erase(found);
    return true;
}

bool ZC_RENDER_DEVICE::OwnsTexture(ZS_TEXTURE* texture) const {
    std::lock_guard<std::mutex> lock(textureMutex_);
    return textures_.count(texture) != 0;
}

size_t ZC_RENDER_DEVICE::TextureCount() const {
    std::lock_guard<std::mutex> lock(textureMutex_);
    return textures_.size();
}

void ZC_RENDER_DEVICE::ProcessTextureRequests() {
    if (!IsMainThread() || !backend_ || !backend_->HasDevice()) return;
    // Takes the texture mutex itself, so it must not be called by code that already holds it.
    std::lock_guard<std::mutex> lock(textureMutex_);
    for (PendingUpload& upload : pendingUploads_)
        upload.texture->handle = backend_->UploadTexture(
            upload.texture->width, upload.texture->height, upload.rgba.data());
    pendingUploads_.clear();
    if (!pendingDeletes_.empty()) {
        for (uint32_t handle : pendingDeletes_) backend_->DeleteTexture(handle);
        pendingDeletes_.clear();
        // The handle bound last may be among those deleted, so the next draw must bind again.
        textureKnown_ = false;
    }
}

void ZC_RENDER_DEVICE::Destroy() {
    {
        std::lock_guard<std::mutex> lock(textureMutex_);
        const bool device = backend_ && backend_->HasDevice() && IsMainThread();
        for (auto& entry : textures_)
            if (device && entry.first->handle) backend_->DeleteTexture(entry.first->handle);
        if (device)
            for (uint32_t handle : pendingDeletes_) backend_->DeleteTexture(handle);
        // Frees the texture objects, so every pointer handed out earlier, the default texture
        // included, is now invalid.
        textures_.clear();
        pendingUploads_.clear();
        pendingDeletes_.clear();
        defaultTexture_ = nullptr;
    }
    currentTexture_ = nullptr;
    textureKnown_ = false;
    // Queued vertices are discarded, not drawn.
    batchVertexCount_ = 0;
    batchIndexCount_ = 0;
    betweenFrames_ = true;
    // Goes last because the deletes above need it. Without a backend a later Init returns -1.
    backend_.reset();
}

bool ZC_RENDER_DEVICE::ReadFramePixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!backend_) return false;
    Flush();
    return backend_->ReadPixels(rgba, width, height);
}

}  // namespace ZAR
