#pragma once

#include "engine/gui/ZC_GUI_SCENE.h"
#include "game/gameplay/gcControl_Base.h"

namespace ZAR {
class ZC_GUI_CHECKBOX_INTERFACE;
}

// The tool switch: a widget tree from the "check_mode" file whose widget of id 0 is an on/off
// widget. Ticked, the left button opens with the fill tool and the right one with the cross;
// every level starts ticked.
class gcControl_CheckMode : public gcControl_Base {
public:
    static constexpr const char* kFileKey = "check_mode";

    explicit gcControl_CheckMode(ControlContext& context);

    // Once: the tree from the file, its labels' texts from the string table, and the on/off
    // widget of id 0 when there is one of that class.
    bool Load() override;
    void Render() override;
    int32_t Update() override;
    // A press that the widget of id 0 reports tells the delegates (action 0) and is consumed.
    int32_t OnMouseDown(int32_t button) override;
    void AcquireTextures() override;
    void ReleaseTextures() override;
    // Also "tool" and a boolean: SetTool, not at once.
    void OnCommand(const gameplay::CommandWords& words) override;
    // Ticked at once (the fill tool), and the delegates are told.
    void Reset() override;

    // Nothing without the on/off widget.
    void SetTool(bool fill, bool immediate);
    // Whether the box is ticked; true without one.
    bool IsFillTool() const;
    ZAR::ZC_GUI_CHECKBOX_INTERFACE* CheckBox() const { return checkBox_; }
    ZAR::ZC_GUI_SCENE& Scene() { return scene_; }

private:
    bool loaded_ = false;
    bool sceneTexturesAcquired_ = false;
    ZAR::ZC_GUI_SCENE scene_;
    ZAR::ZC_GUI_CHECKBOX_INTERFACE* checkBox_ = nullptr;
};
