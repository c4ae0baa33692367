// Per-frame costs of drawn objects on the recording render backend (no GPU): laying out and
// drawing 2,000 glyphs of text, and updating and drawing 2,000 particles. Microseconds per frame.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>
#include <string>

#include "engine/graphics/ZC_FONT.h"
#include "engine/graphics/ZC_PARTICLE_SYSTEM.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/RecordingDevice.h"

namespace {

using namespace ZAR;

// The kit's recording device, keeping none of the geometry.
class BenchDevice : public testkit::RecordingDevice {
public:
    BenchDevice() { Backend().keepGeometry = false; }
    void BeginFrame() {
        Backend().ClearRecord();
        Device().BeginFrame();
    }
    void EndFrame() { Device().EndFrame(); }
};

// Printable ASCII and Cyrillic in a 512 by 512 page, with a kerning pair for every letter.
std::string Descriptor() {
    std::string xml = R"(<font><info face="Bench"/><common lineHeight="24" base="19" )"
                      R"(scaleW="512" scaleH="512"/><chars>)";
    int n = 0;
    auto add = [&](int id) {
        const int x = (n % 32) * 16, y = (n / 32) * 24;
        xml += "<char id=\"" + std::to_string(id) + "\" x=\"" + std::to_string(x) + "\" y=\"" +
               std::to_string(y) +
               R"(" width="12" height="20" xoffset="1" yoffset="2" xadvance="13"/>)";
        ++n;
    };
    for (int c = 32; c < 127; ++c) add(c);
    for (int c = 0x410; c < 0x450; ++c) add(c);
    xml += "</chars><kernings>";
    for (int c = 'A'; c <= 'Z'; ++c)
        xml += "<kerning first=\"" + std::to_string(c) + "\" second=\"" + std::to_string(c + 32) +
               "\" amount=\"-1\"/>";
    return xml + "</kernings></font>";
}

void BM_TextLayoutAndDraw2000Glyphs(benchmark::State& state) {
    BenchDevice bench;
    pugi::xml_document doc;
    doc.load_string(Descriptor().c_str());
    ZC_FONT font;
    font.Load(doc.document_element(), bench.Device().CreateTexture(512, 512), 600);
    font.alignment = 4;
    // Four texts of ten lines of 50 characters: 2,000 glyphs a frame.
    std::wstring text;
    const std::wstring line =
        L"Nonograms Level 12 Stars 3 \u041d\u043e\u043d\u043e\u0433\u0440\u0430\u043c\u043c\u044b "
        L"Coins 480 Time 01:23";
    for (int i = 0; i < 10; ++i) text += line.substr(0, 50) + (i < 9 ? L"\n" : L"");
    for (auto _ : state) {
        bench.BeginFrame();
        for (int t = 0; t < 4; ++t) font.DrawText(512.0f, 100.0f + 150.0f * t, text);
        bench.EndFrame();
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_TextLayoutAndDraw2000Glyphs)->Unit(benchmark::kMicrosecond);

void BM_ParticlesUpdateAndDraw2000(benchmark::State& state) {
    BenchDevice bench;
    testkit::FrameDeltaScope delta(1.0f / 60.0f);
    ZC_PARTICLE_SYSTEM_EX system(bench.Device().CreateTexture(32, 32));
    system.maxCount = 100000;
    system.SetFrequency(60.0f);
    system.spreadAngle = 1.0f;
    system.radial = 5.0f;
    system.tangent = 3.0f;
    // One birth a frame and a life of 2,000 frames hold the count at 2,000.
    system.particleTemplate.lifetime = 2000.0f / 60.0f;
    system.Start();
    while (system.liveCount < 2000) system.Update();
    for (auto _ : state) {
        system.Update();
        bench.BeginFrame();
        system.Draw();
        bench.EndFrame();
    }
    state.counters["particles"] = static_cast<double>(system.liveCount);
}
BENCHMARK(BM_ParticlesUpdateAndDraw2000)->Unit(benchmark::kMicrosecond);

}  // namespace
