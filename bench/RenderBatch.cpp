// One frame of 10,000 textured quads through ZC_RENDER_DEVICE::DrawVertices: one texture
// (batches break only when the buffer fills) and two textures in turn (every quad breaks
// the batch). On the recording backend this is the CPU cost of batching alone; on GL it is
// a whole frame on the offscreen driver. Time per iteration is one frame; the counter
// draw_calls is per frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "engine/platform/PlatformGlBackend.h"
#include "engine/render/ZC_RENDER_DEVICE.h"
#include "tests/support/GlTestFixture.h"
#include "tests/support/RecordingDevice.h"

using namespace ZAR;

namespace {

// Submits a grid of quads one DrawVertices call at a time and reports how many draw calls remain
// after batching. Recording and Gl share MakeQuads and DrawFrame, so both submit the same work and
// differ in the device behind it. Each resets its backend's count before a frame and reads it
// after EndFrame.
constexpr int kQuads = 10000;
// Each quad is drawn with this same state, so between two calls only the texture can differ.
constexpr uint32_t kState = ZS_RENDER_STATE::kBlendOn | ZS_RENDER_STATE::kTextured |
                            (ZS_RENDER_STATE::kTriangleList << ZS_RENDER_STATE::kPrimitiveShift);
// Two triangles sharing the diagonal from corner 0 to corner 2. The indices count from the quad's
// own first vertex, the one DrawFrame passes.
const uint16_t kIndices[6] = {0, 1, 2, 0, 2, 3};

std::vector<ZS_VERTEX> MakeQuads() {
    std::vector<ZS_VERTEX> v(size_t(kQuads) * 4);
    for (int q = 0; q < kQuads; ++q) {
        // A hundred quads to a row: q = 257 gives x = 57 * 10 = 570 and y = 2 * 7 = 14. Quads of 8
        // by 6 in cells of 10 by 7 never overlap.
        const float x = float(q % 100) * 10.0f, y = float(q / 100) * 7.0f;
        const float xs[4] = {x, x + 8, x + 8, x}, ys[4] = {y, y, y + 6, y + 6};
        const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
        for (int i = 0; i < 4; ++i) {
            ZS_VERTEX& p = v[size_t(q) * 4 + size_t(i)];
            p.x = xs[i], p.y = ys[i], p.u = us[i], p.v = vs[i], p.color = 0xffffffff;
        }
    }
    return v;
}

void DrawFrame(ZC_RENDER_DEVICE& device, const std::vector<ZS_VERTEX>& quads, ZS_TEXTURE* a,
               ZS_TEXTURE* b) {
    device.BeginFrame();
    for (int q = 0; q < kQuads; ++q)
        device.DrawVertices(&quads[size_t(q) * 4], (q & 1) ? b : a, kState, 4, kIndices, 6);
    device.EndFrame();
}

void Recording(benchmark::State& state, bool twoTextures) {
    testkit::RecordingDevice recording;
    RecordingBackend* backend = &recording.Backend();
    backend->keepGeometry = false;
    ZC_RENDER_DEVICE& device = recording.Device();
    ZS_TEXTURE* a = device.CreateTexture(16, 16);
    // With one texture b is a itself, so the alternation in DrawFrame changes nothing.
    ZS_TEXTURE* b = twoTextures ? device.CreateTexture(16, 16) : a;
    const auto quads = MakeQuads();
    size_t draws = 0;
    for (auto _ : state) {
        backend->ClearRecord();
        DrawFrame(device, quads, a, b);
        draws = backend->draws.size();
    }
    state.counters["draw_calls"] = double(draws);
}

void Gl(benchmark::State& state, bool twoTextures) {
    // The last argument 0 keeps a driver already set in the environment. This must precede the
    // OffscreenGl object, since SDL reads the variable when its video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    testkit::OffscreenGl gl;
    // SkipWithError only marks the run, so the return is needed to keep the device below from
    // being used without a context.
    if (!gl.Ok()) return state.SkipWithError(gl.Error().c_str());
    ZC_RENDER_DEVICE& device = *gl.Device();
    PlatformGlBackend* backend = gl.Backend();
    ZS_TEXTURE* a = device.CreateTexture(16, 16);
    ZS_TEXTURE* b = twoTextures ? device.CreateTexture(16, 16) : a;
    const auto quads = MakeQuads();
    int draws = 0;
    for (auto _ : state) {
        // Reset for each frame, otherwise the counter would add up over all iterations.
        backend->drawCalls = 0;
        DrawFrame(device, quads, a, b);
        draws = backend->drawCalls;
    }
    state.counters["draw_calls"] = double(draws);
}

void BM_RecordingOneTexture(benchmark::State& s) {
    Recording(s, false);
}
void BM_RecordingTwoTextures(benchmark::State& s) {
    Recording(s, true);
}
void BM_GlOneTexture(benchmark::State& s) {
    Gl(s, false);
}
void BM_GlTwoTextures(benchmark::State& s) {
    Gl(s, true);
}

}  // namespace

BENCHMARK(BM_RecordingOneTexture)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordingTwoTextures)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GlOneTexture)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GlTwoTextures)->Unit(benchmark::kMicrosecond);
