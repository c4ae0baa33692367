/*
 * Drives single widgets through drawing and input and reports what came of it. Draw reduces the
 * recorded draws to one box, and the input methods change the input state before they run the
 * matching dispatch. Callbacks are plain functions, so they find the current CallbackRecorder
 * through a file-wide pointer.
 */
#include "tests/support/WidgetScene.h"

#include <algorithm>
#include <limits>
#include <pugixml.hpp>

#include "engine/gui/GuiReader.h"

namespace testkit {

using namespace ZAR;

// Starts with an inverted box, so the first vertex sets all four sides. Four vertices count as one
// quad: draws of 4 and 8 vertices give 3 quads.
DrawnBox BoundsOf(const std::vector<RecordingBackend::IndexedDraw>& draws) {
    DrawnBox box;
    box.left = box.top = std::numeric_limits<float>::max();
    box.right = box.bottom = std::numeric_limits<float>::lowest();
    for (const auto& draw : draws) {
        box.quads += draw.vertexCount / 4;
        for (const ZS_VERTEX& v : draw.vertices) {
            box.left = std::min(box.left, v.x);
            box.top = std::min(box.top, v.y);
            box.right = std::max(box.right, v.x);
            box.bottom = std::max(box.bottom, v.y);
        }
    }
    // Without quads the extreme starting values would remain, so the box goes back to zeros.
    if (box.quads == 0) box = DrawnBox{};
    return box;
}

namespace {

// Set while a recorder lives and null otherwise; a record called after its recorder has gone does
// nothing and returns 0.
CallbackRecorder* g_recorder = nullptr;
const char* const kSlotNames[] = {"enter", "leave", "press", "release", "grab"};

// One function per slot, because the argument does not say which callback was called.
template <int Slot>
intptr_t RecordCall(intptr_t argument) {
    if (g_recorder) {
        g_recorder->calls.push_back(kSlotNames[Slot]);
        g_recorder->arguments.push_back(argument);
    }
    return 0;
}

// Indexed by Slot, as kSlotNames is; both must keep the order of the enum.
constexpr CallbackFunction kRecordFunctions[] = {&RecordCall<0>, &RecordCall<1>, &RecordCall<2>,
                                                 &RecordCall<3>, &RecordCall<4>};

}  // namespace

CallbackRecorder::CallbackRecorder() {
    g_recorder = this;
}

CallbackRecorder::~CallbackRecorder() {
    g_recorder = nullptr;
}

std::unique_ptr<ZS_CALLBACK> CallbackRecorder::Record(Slot slot) {
    auto record = std::make_unique<ZS_CALLBACK>();
    record->name = kSlotNames[slot];
    record->function = kRecordFunctions[slot];
    return record;
}

// Replaces the widget's four records. The grab record is not among them, so a test that needs it
// has to attach Record(kGrab) itself.
void CallbackRecorder::Install(ZC_GUI_OBJECT& widget) {
    widget.enterCallback = Record(kEnter);
    widget.leaveCallback = Record(kLeave);
    widget.pressCallback = Record(kPress);
    widget.releaseCallback = Record(kRelease);
}

void WidgetScene::Mount() {
    scene.resources.Mount("");
}

// Text that is not well-formed XML gives null. The document lives only for this call.
std::unique_ptr<ZC_GUI_OBJECT> WidgetScene::Read(const std::string& xml) {
    pugi::xml_document doc;
    if (!doc.load_string(xml.c_str())) return nullptr;
    return LoadGuiObject(doc.document_element());
}

DrawnBox WidgetScene::Draw(ZC_GUI_OBJECT& widget) {
    return BoundsOf(scene.device.Record([&] { widget.Draw(); }));
}

// Starts no new pass, unlike Press and Release.
ZS_GUI_EVENT* WidgetScene::MoveTo(ZC_GUI_OBJECT& widget, int x, int y) {
    input.MovePointer(x, y);
    return widget.DispatchMouseMove();
}

// The new pass begins before the code goes down, so this press is not in the same pass as earlier
// input.
ZS_GUI_EVENT* WidgetScene::Press(ZC_GUI_OBJECT& widget, int code) {
    input.NextPass();
    input.Press(code);
    return widget.DispatchMouseDown();
}

ZS_GUI_EVENT* WidgetScene::Release(ZC_GUI_OBJECT& widget, int code) {
    input.NextPass();
    input.Release(code);
    return widget.DispatchMouseUp();
}

// Lets a test compare a dispatch result with a number without checking for null first.
int CodeOf(const ZS_GUI_EVENT* event) {
    return event ? event->code : -1;
}

}  // namespace testkit
