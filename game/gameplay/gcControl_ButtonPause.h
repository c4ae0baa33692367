#pragma once

#include <memory>

#include "engine/gui/ZC_GUI_BUTTON5.h"
#include "game/gameplay/gcControl_Base.h"

// The pause button: one button from the "pause_button" file; a click shows "GP_Menu". It is
// drawn whatever its visible flag says.
class gcControl_ButtonPause : public gcControl_Base {
public:
    static constexpr const char* kFileKey = "pause_button";
    static constexpr const char* kMenuWindow = "GP_Menu";

    explicit gcControl_ButtonPause(ControlContext& context);

    // False without a button ("BUTTON5").
    bool Load() override;
    void Render() override;
    int32_t Update() override;
    int32_t OnMouseMove() override;
    int32_t OnMouseDown(int32_t button) override;
    int32_t OnMouseUp(int32_t button) override;
    void AcquireTextures() override;
    void ReleaseTextures() override;

    ZAR::ZC_GUI_BUTTON5* Button() const { return button_.get(); }

private:
    std::unique_ptr<ZAR::ZC_GUI_BUTTON5> button_;
};
