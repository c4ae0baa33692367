#pragma once

// A scripted widget for tests of widget trees, dispatches and the widgets' owners.

#include <string>

#include "engine/gui/ZC_GUI_OBJECT.h"
#include "tests/support/SceneObjects.h"

namespace testkit {

// Answers each handler with the code set for it (kSilent: none) and logs every call as
// "<id>:<call>" into the log it is given ("up", "down", "move", "update", "draw", "load",
// "unload", "alpha", "~" on deletion).
class GuiProbe : public ZAR::ZC_GUI_OBJECT {
public:
    static constexpr int32_t kSilent = -1;  // no event; 0 reports an event with code 0

    explicit GuiProbe(int32_t id, EventLog* log = nullptr) : ZC_GUI_OBJECT(id), log_(log) {}
    ~GuiProbe() override { Log("~"); }

    ZAR::ZS_GUI_EVENT* Update() override { return Answer("update", updateCode); }
    void Draw() override { Log("draw"); }
    ZAR::ZS_GUI_EVENT* OnMouseUp() override { return Answer("up", upCode); }
    ZAR::ZS_GUI_EVENT* OnMouseDown() override { return Answer("down", downCode); }
    ZAR::ZS_GUI_EVENT* OnMouseMove() override { return Answer("move", moveCode); }
    ZAR::ZS_TEXTURE* GetBatchTexture() override { return batchTexture; }
    void LoadResources() override { Log("load"); }
    void UnloadResources() override { Log("unload"); }
    void SetAlpha(float value) override {
        appliedAlpha = value;
        Log("alpha");
    }

    int32_t upCode = kSilent;
    int32_t downCode = kSilent;
    int32_t moveCode = kSilent;
    int32_t updateCode = kSilent;
    ZAR::ZS_TEXTURE* batchTexture = nullptr;
    float appliedAlpha = -1.0f;

private:
    void Log(const char* what) {
        if (log_) log_->push_back(std::to_string(Id()) + ":" + what);
    }
    ZAR::ZS_GUI_EVENT* Answer(const char* what, int32_t code) {
        Log(what);
        if (code == kSilent) return nullptr;
        event.code = code;
        return &event;
    }

    EventLog* log_;
};

}  // namespace testkit
