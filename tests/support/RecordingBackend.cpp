/*
 * Turns rendering calls into records: the setters write into one current state, and a draw that
 * passes its checks copies that state beside its counts and, if wanted, its geometry. CreateDevice
 * must succeed before textures get handles, and CreateBuffers must run before the draws, which are
 * checked against the capacities it stored. A draw that does not fit ends the process instead of
 * being recorded.
 */
#include "tests/support/RecordingBackend.h"

#include <cstdio>
#include <cstdlib>

namespace ZAR {

// Leaves state, textures, clearColor and the create and reset counts alone, so the next draw still
// carries what was set before the clearing.
void RecordingBackend::ClearRecord() {
    draws.clear();
    pointDraws.clear();
    calls.clear();
    presentCount = 0;
    blendingChanges = 0;
    filterChanges = 0;
}

bool RecordingBackend::CreateDevice() {
    ++createDeviceCount;
    calls.push_back("CreateDevice");
    // The attempt is counted and logged before the knob is looked at, so failed attempts show in
    // the record too.
    if (failCreateDevice) return false;
    device_ = true;
    return true;
}

bool RecordingBackend::Reset(int width, int height) {
    ++resetCount;
    calls.push_back("Reset");
    if (failReset) return false;
    outputWidth = width;
    outputHeight = height;
    return true;
}

bool RecordingBackend::CreateBuffers(int vertexCapacity, int indexCapacity, int pointCapacity) {
    calls.push_back("CreateBuffers");
    buffers_ = true;
    vertexCapacity_ = vertexCapacity;
    indexCapacity_ = indexCapacity;
    pointCapacity_ = pointCapacity;
    return true;
}

void RecordingBackend::ReleaseBuffers() {
    calls.push_back("ReleaseBuffers");
    // The capacities stay as they were; this flag alone makes later draws abort.
    buffers_ = false;
}

bool RecordingBackend::BeginScene() {
    calls.push_back("BeginScene");
    return !failBeginScene;
}

bool RecordingBackend::Clear(uint32_t argb) {
    calls.push_back("Clear");
    clearColor = argb;
    return !failClear;
}

void RecordingBackend::EndScene() {
    calls.push_back("EndScene");
}

void RecordingBackend::Present() {
    calls.push_back("Present");
    ++presentCount;
}

void RecordingBackend::SetBlending(bool on) {
    state.blending = on;
    // Counts calls, not differences: setting the same value twice adds two.
    ++blendingChanges;
}

void RecordingBackend::SetFilter(Filter filter) {
    state.filter = filter;
    ++filterChanges;
}

void RecordingBackend::SetAddressing(bool wrapU, bool wrapV) {
    state.wrapU = wrapU;
    state.wrapV = wrapV;
}

// A draw past the buffers the device asked for is a device fault: stop loudly.
static void CheckCapacity(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "recording backend: %s beyond its buffer\n", what);
    std::abort();
}

void RecordingBackend::DrawIndexed(Primitive primitive, const ZS_VERTEX* vertices, int vertexCount,
                                   const uint16_t* indices, int indexCount, int primitiveCount) {
    CheckCapacity(buffers_ && vertexCount <= vertexCapacity_, "vertices");
    CheckCapacity(indexCount <= indexCapacity_, "indices");
    // With 4 vertices the indices 0 to 3 pass and 4 aborts.
    for (int i = 0; i < indexCount; ++i) CheckCapacity(indices[i] < vertexCount, "index");
    IndexedDraw draw;
    draw.primitive = primitive;
    draw.vertexCount = vertexCount;
    draw.indexCount = indexCount;
    draw.primitiveCount = primitiveCount;
    draw.state = state;
    if (keepGeometry) {
        draw.vertices.assign(vertices, vertices + vertexCount);
        draw.indices.assign(indices, indices + indexCount);
    }
    draws.push_back(std::move(draw));
}

void RecordingBackend::DrawPointBlock(const ZS_POINT_VERTEX* points, int count, int ringPosition,
                                      bool discard) {
    // With room for 100 points, 20 at position 80 just fit, as 80 + 20 = 100; at 81 they abort.
    CheckCapacity(buffers_ && ringPosition >= 0 && ringPosition + count <= pointCapacity_,
                  "points");
    PointDraw draw;
    draw.count = count;
    draw.ringPosition = ringPosition;
    draw.discard = discard;
    draw.state = state;
    if (keepGeometry) draw.points.assign(points, points + count);
    pointDraws.push_back(std::move(draw));
}

uint32_t RecordingBackend::UploadTexture(int width, int height, const uint8_t* rgba) {
    if (!device_) return 0;
    const uint32_t handle = nextTexture_++;
    Texture& texture = textures[handle];
    texture.width = width;
    texture.height = height;
    // Four bytes a pixel, so a 2 by 3 texture copies 24 bytes; widening before the multiplication
    // keeps it out of int range limits.
    texture.rgba.assign(rgba, rgba + size_t(width) * size_t(height) * 4);
    return handle;
}

void RecordingBackend::DeleteTexture(uint32_t handle) {
    textures.erase(handle);
}

bool RecordingBackend::ReadPixels(std::vector<uint8_t>&, int&, int&) {
    return false;
}

}  // namespace ZAR
