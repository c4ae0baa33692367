#pragma once

#include <cstdint>
#include <memory>

#include "engine/gui/ZC_GUI_BUTTON5.h"
#include "engine/scene/ZC_BOT_LIST.h"
#include "game/gameplay/gcControl_Base.h"

// The store button, from the "store_button" file: live only while the level has no hints left,
// when it slides in where the hint button was; a press on it shows the window "Shop".
class gcControl_ButtonStore : public gcControl_Base {
public:
    static constexpr const char* kFileKey = "store_button";
    static constexpr const char* kShopWindow = "Shop";

    explicit gcControl_ButtonStore(ControlContext& context);

    // Loads without a button too, and then never draws one.
    bool Load() override;
    void Render() override;
    int32_t Update() override;
    int32_t OnMouseMove() override;
    int32_t OnMouseDown(int32_t button) override;
    int32_t OnMouseUp(int32_t button) override;
    // Once: the textures, the hidden position one button height below the shown one, then in
    // or out by the hint count.
    void AcquireTextures() override;
    void ReleaseTextures() override;

    // The level's hint count; 0 slides the button in, anything else out.
    void SetHintCount(uint32_t count);
    uint32_t HintCount() const { return hintCount_; }
    ZAR::ZC_GUI_BUTTON5* Button() const { return button_.get(); }
    float ShownY() const { return shownY_; }
    float HiddenY() const { return hiddenY_; }

private:
    bool Live() const { return button_ && !blocked && hintCount_ == 0; }
    void SlideTo(float x, float y);

    uint32_t hintCount_ = 0;
    float speed_ = 1.0f;
    float shownX_ = 0.0f, shownY_ = 0.0f;
    float hiddenX_ = 0.0f, hiddenY_ = 0.0f;
    std::unique_ptr<ZAR::ZC_GUI_BUTTON5> button_;
    ZAR::ZC_BOT_LIST bots_;
};
