// Any bytes as a GUI description: built into a scene, localised, loaded, dispatched with the
// pointer and a few keys, drawn on the recording backend a few frames, and unloaded.
#include <cstdint>
#include <pugixml.hpp>

#include "engine/gui/GuiReader.h"
#include "engine/gui/ZC_GUI_SCENE.h"
#include "engine/resources/ZC_STRING_TABLE.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/ProcessScene.h"
#include "tests/support/TinyFont.h"

namespace {

// Six frames take the press pattern below through a full cycle of four and into the next.
constexpr int kFrames = 6;

// Built once, on the first call. The images range from 200 by 40 down to a single pixel, and
// broken.png holds plain text, so a description can also name an image that does not decode.
testkit::TestRepository& Resources() {
    static testkit::TestRepository& resources = []() -> testkit::TestRepository& {
        testkit::TestRepository& s = testkit::ProcessScene().resources;
        testkit::WriteTinyFont(s);
        s.WritePng("a.png", 64, 32);
        s.WritePng("b.png", 16, 16);
        s.WritePng("strip.png", 200, 40);
        s.WritePng("1x1.png", 1, 1);
        s.Write("broken.png", "not an image");
        s.Mount("");
        return s;
    }();
    return resources;
}

const ZAR::ZC_STRING_TABLE& Strings() {
    static const ZAR::ZC_STRING_TABLE table = [] {
        ZAR::ZC_STRING_TABLE t;
        pugi::xml_document doc;
        doc.load_string(
            "<Workbook><Worksheet><Table><Row><Cell><Data>a</Data></Cell><Cell><Data>%s %d "
            "\xC3\xA9</Data></Cell></Row></Table></Worksheet></Workbook>");
        t.LoadFromDocument(doc);
        return t;
    }();
    return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Resources();
    pugi::xml_document document;
    if (!document.load_buffer(data, size)) return 0;
    testkit::InputScope input;
    testkit::FrameDeltaScope delta(0.05f);
    {
        // The scene has its own block so that it is destroyed before the garbage collection below.
        ZAR::ZC_GUI_SCENE scene;
        ZAR::LoadGuiScene(scene, document.document_element());
        ZAR::LocalizeLabels(scene.root.get(), &Strings());
        scene.LoadResources();
        for (int frame = 0; frame < kFrames; ++frame) {
            input.NextPass();
            // The remainders keep the pointer within 200 by 150 while it jumps about: (0, 0), (37,
            // 53), (74, 106), (111, 9), (148, 62), (185, 115).
            input.MovePointer(frame * 37 % 200, frame * 53 % 150);
            scene.lastEvent = scene.root->DispatchMouseMove();
            // Frames 0 and 4 press 1, frame 2 presses 32 and odd frames press nothing, so the
            // mouse-down pass runs with and without a press.
            if (frame % 2 == 0) input.Press(frame % 4 == 0 ? 1 : 32);
            scene.lastEvent = scene.root->DispatchMouseDown();
            scene.lastEvent = scene.root->DispatchUpdate();
            // Comes between the two passes, so mouse-down sees the press and mouse-up sees the
            // release.
            input.Release(1);
            scene.lastEvent = scene.root->DispatchMouseUp();
            testkit::ProcessScene().device.Record([&] { scene.Draw(); });
            // Set after drawing, so it shows in the next frame: frame 1 draws with 0 and frame 5
            // with 1.2, which is above 1.
            scene.root->SetAlphaRecursive(frame * 0.3f);
        }
        scene.UnloadResources();
        // Loading again after an unload checks that the scene can be reused, and leaves its
        // resources loaded when it is destroyed.
        scene.LoadResources();
    }
    Resources().Repository().CollectResourceGarbage();
    return 0;
}
