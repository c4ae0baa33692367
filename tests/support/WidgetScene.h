#pragma once

// What widget tests need: the recording device and a repository over a temporary Resources
// folder, an input state of their own, a frame delta, and widgets read from description text.

#include <memory>
#include <string>
#include <vector>

#include "engine/gui/ZC_GUI_OBJECT.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/RecordingDevice.h"

namespace testkit {

// The extent of what was drawn, in screen pixels.
struct DrawnBox {
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    int quads = 0;
};
DrawnBox BoundsOf(const std::vector<ZAR::RecordingBackend::IndexedDraw>& draws);

// Records the calls of a widget's callbacks: each call appends its name ("enter", "leave",
// "press", "release", "grab") and its argument (the widget). One recorder at a time.
class CallbackRecorder {
public:
    enum Slot { kEnter, kLeave, kPress, kRelease, kGrab };

    CallbackRecorder();
    ~CallbackRecorder();
    CallbackRecorder(const CallbackRecorder&) = delete;
    CallbackRecorder& operator=(const CallbackRecorder&) = delete;

    // A record whose function appends to this recorder under the slot's name.
    static std::unique_ptr<ZAR::ZS_CALLBACK> Record(Slot slot);
    // Installs the enter, leave, press and release records on the widget.
    static void Install(ZAR::ZC_GUI_OBJECT& widget);

    std::vector<std::string> calls;
    std::vector<intptr_t> arguments;
};

class WidgetScene {
public:
    WidgetScene() : delta(0.0f) {}

    // Mounts the Resources folder; write the files first.
    void Mount();
    // The widget of a description element given as text (none, as the reader gives it).
    std::unique_ptr<ZAR::ZC_GUI_OBJECT> Read(const std::string& xml);
    // Records one frame of the widget's own Draw.
    DrawnBox Draw(ZAR::ZC_GUI_OBJECT& widget);
    // Moves the pointer and runs the move dispatch on the widget.
    ZAR::ZS_GUI_EVENT* MoveTo(ZAR::ZC_GUI_OBJECT& widget, int x, int y);
    // A press or a release of a key or button (1 the left button) through the dispatch, in a
    // pass of its own.
    ZAR::ZS_GUI_EVENT* Press(ZAR::ZC_GUI_OBJECT& widget, int code = 1);
    ZAR::ZS_GUI_EVENT* Release(ZAR::ZC_GUI_OBJECT& widget, int code = 1);

    RecordingScene scene;
    InputScope input;
    FrameDeltaScope delta;
};

// The code of a dispatch's result; -1 for none.
int CodeOf(const ZAR::ZS_GUI_EVENT* event);

}  // namespace testkit
