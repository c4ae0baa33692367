// One frame of a busy screen's widget tree on the recording device: the pointer moves, the tree
// is dispatched (move, then the per-frame update) and drawn by the scene holder. Reports the
// time and the heap allocations per frame (none are expected once the first frame is drawn).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <pugixml.hpp>
#include <string>

#include "engine/gui/GuiReader.h"
#include "engine/gui/ZC_GUI_SCENE.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/RecordingDevice.h"
#include "tests/support/TinyFont.h"

namespace {

// Runs a generated tree of widgets through whole frames and reports heap allocations beside the
// time. The operator new replacements below add to this counter, and BM_GuiTreeFrame takes its
// difference across a frame. BusyScreen writes the screen as XML, LoadGuiScene builds the tree
// from it, and one lambda then plays each frame in a fixed order: pointer, dispatch, draw. Frame 0
// runs before the timed loop, so what it allocates is reported apart from the later frames.
std::atomic<long long> g_allocations{0};

}  // namespace

// Replaces the global operator for the whole program, so allocations on other threads count too,
// hence the atomic. Relaxed order is enough because only the total matters. Direct malloc calls
// and over-aligned new do not pass through here.
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may return null for a size of zero, which would look like a failure here, so an empty
    // request asks for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Calls malloc itself: forwarding to the scalar form after its own increment would count an array
// twice.
void* operator new[](std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The forms above take memory from malloc, so each delete form must give it back with free, which
// also accepts null.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
// The compiler may pick this form when it knows the size. The size is not needed, as free finds
// the block from the pointer.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace ZAR;

// The text goes into the attribute unescaped, so it must not hold a double quote, an ampersand or
// a less-than sign.
std::string Label(int id, int x, int y, const char* text) {
    return "<WLABEL ID=\"" + std::to_string(id) +
           "\" FONT=\"tiny_font.xml\" FONT_TEXTURE=\"tiny_font.png\" FONT_COLOR=\"0xFF2E3A59\" "
           "TEXT=\"" +
           text + "\"><POSITION>" + std::to_string(x) + " " + std::to_string(y) +
           "</POSITION></WLABEL>";
}

std::string At(int x, int y) {
    return "<POSITION>" + std::to_string(x) + " " + std::to_string(y) + "</POSITION>";
}

// Six framed panels of 43 widgets each (a title, buttons with captions, check boxes and
// switches with labels, images, a plain panel) and 42 images beside them: 300 widgets.
std::string BusyScreen(int& widgets) {
    std::string gui = "<GUI>";
    int id = 1;
    widgets = 0;
    for (int p = 0; p < 6; ++p) {
        // Panels stand in two rows of three: p = 4 gives px = 170 + 1 * 340 = 510 and py = 200 + 1
        // * 380 = 580.
        const int px = 170 + (p % 3) * 340, py = 200 + (p / 3) * 380;
        gui += "<PANEL9 ID=\"" + std::to_string(id++) + "\"";
        // The two digits become an attribute name, so "23" adds TX_2_3="part.png".
        for (const char* part : {"11", "12", "13", "21", "22", "23", "31", "32", "33"})
            gui += std::string(" TX_") + part[0] + "_" + part[1] + "=\"part.png\"";
        gui += "><SIZE>320 360</SIZE>" + At(px, py) + "<CONTEXT>";
        gui += Label(id++, 0, -160, "Options");
        // The panel and its title. With 16 for buttons, 12 for check boxes, 8 for switches, 4
        // images and the plain panel, this makes 43.
        widgets += 2;
        for (int b = 0; b < 8; ++b) {
            // Two columns and four rows: b = 5 gives x = -80 + 160 = 80 and y = -120 + 2 * 45 =
            // -30. The caption is nested in the button, while the labels of check boxes and
            // switches are their siblings.
            gui += "<BUTTON5 ID=\"" + std::to_string(id++) + "\" TEXTURE=\"button.png\">" +
                   At(-80 + (b % 2) * 160, -120 + (b / 2) * 45) + "<CONTEXT>" +
                   Label(id++, 0, 0, "Button") + "</CONTEXT></BUTTON5>";
            widgets += 2;
        }
        for (int c = 0; c < 6; ++c) {
            gui += "<CHECKBOX ID=\"" + std::to_string(id++) + "\" TEXTURE=\"box.png\">" +
                   At(-140, 70 + c * 20) + "</CHECKBOX>" + Label(id++, -110, 70 + c * 20, "Sound");
            widgets += 2;
        }
        for (int s = 0; s < 4; ++s) {
            gui += "<CHECKBOX_IOS ID=\"" + std::to_string(id++) +
                   "\" TX_PANEL=\"track.png\" TX_BTN=\"knob.png\">" + At(40, 70 + s * 25) +
                   "</CHECKBOX_IOS>" + Label(id++, 80, 70 + s * 25, "Music");
            widgets += 2;
        }
        for (int i = 0; i < 4; ++i) {
            gui += "<IMAGE ID=\"" + std::to_string(id++) + "\" TEXTURE=\"icon.png\">" +
                   At(-120 + i * 80, 160) +
                   "<ANIMATION grid=\"4 1\" frames=\"4\" fps=\"8\"/></IMAGE>";
            ++widgets;
        }
        gui += "<PANEL ID=\"" + std::to_string(id++) + "\" TEXTURE=\"part.png\">" + At(140, -160) +
               "</PANEL></CONTEXT></PANEL9>";
        ++widgets;
    }
    for (int i = 0; i < 42; ++i) {
        // Fourteen images to a row: i = 30 gives x = 20 + 2 * 75 = 170 and y = 20 + 2 * 360 = 740.
        gui += "<IMAGE ID=\"" + std::to_string(id++) + "\" TEXTURE=\"icon.png\">" +
               At(20 + (i % 14) * 75, 20 + (i / 14) * 360) + "</IMAGE>";
        ++widgets;
    }
    return gui + "</GUI>";
}

void BM_GuiTreeFrame(benchmark::State& state) {
    testkit::RecordingScene scene;
    scene.device.Backend().keepGeometry = false;
    testkit::InputScope input;
    testkit::FrameDeltaScope delta(1.0f / 60.0f);
    // The file names written here must match those that Label and BusyScreen put into the XML.
    testkit::WriteTinyFont(scene.resources);
    scene.resources.WritePng("part.png", 24, 24);
    scene.resources.WritePng("button.png", 700, 40);
    scene.resources.WritePng("box.png", 100, 20);
    scene.resources.WritePng("track.png", 44, 20);
    scene.resources.WritePng("knob.png", 18, 18);
    scene.resources.WritePng("icon.png", 128, 32);
    scene.resources.Mount("");

    int widgets = 0;
    pugi::xml_document doc;
    doc.load_string(BusyScreen(widgets).c_str());
    ZC_GUI_SCENE gui;
    LoadGuiScene(gui, doc.document_element());
    gui.LoadResources();

    auto frame = [&](int n) {
        // The pointer moves every frame and stays within 1024 by 768: n = 200 gives 1400 % 1024 =
        // 376 and 600 % 768 = 600.
        input.MovePointer(n * 7 % 1024, n * 3 % 768);
        gui.lastEvent = gui.root->DispatchMouseMove();
        gui.lastEvent = gui.root->DispatchUpdate();
        // Cleared every frame, so the draws counter read after the loop covers the last frame
        // alone.
        scene.device.Backend().ClearRecord();
        scene.device.Device().BeginFrame();
        gui.Draw();
        scene.device.Device().EndFrame();
    };
    const long long beforeFirst = g_allocations.load(std::memory_order_relaxed);
    frame(0);  // the first frame sizes the buffers
    const long long firstFrame = g_allocations.load(std::memory_order_relaxed) - beforeFirst;

    int n = 1;
    long long allocations = 0;
    for (auto _ : state) {
        // Read right around the frame, so allocations made by the benchmark loop itself stay out
        // of the sum.
        const long long before = g_allocations.load(std::memory_order_relaxed);
        frame(n++);
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["widgets"] = widgets;
    state.counters["draws"] = double(scene.device.Backend().draws.size());
    state.counters["allocs_first_frame"] = double(firstFrame);
    // kAvgIterations divides the sum by the iterations: 50 allocations over 1,000 frames show as
    // 0.05, so even rare ones stay visible.
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GuiTreeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
