#pragma once

#include <cstdint>

#include "engine/graphics/G_ANIMATION.h"
#include "engine/scene/ZC_BOT_LIST.h"
#include "game/gameplay/GEElement.h"
#include "game/gameplay/gcControl_Base.h"

class gcElement;

// The reset-selection button, from the "reset_selection" file: a stroke begun on the board
// makes it active; the pointer over it while active focuses it; a release over it while
// focused asks the delegates to reset the selection (action 4). Its colour follows: begin
// (idle), middle (active), end (focused). A release over it while idle shows the feedback
// window "GP_FeedBack_Reset", which hides itself once shown. Active and focused outlast a level.
class gcControl_ButtonResetSelection : public gcControl_Base {
public:
    static constexpr const char* kFileKey = "reset_selection";
    static constexpr const char* kFeedbackWindow = "GP_FeedBack_Reset";

    explicit gcControl_ButtonResetSelection(ControlContext& context);

    // Without its animation ("sprite") the control stays inert: no drawing, input or textures.
    bool Load() override;
    void Render() override;
    int32_t Update() override;
    int32_t OnMouseMove() override;
    int32_t OnMouseUp(int32_t button) override;
    void AcquireTextures() override;
    void ReleaseTextures() override;
    // Also "focus" and a boolean, and "reset".
    void OnCommand(const gameplay::CommandWords& words) override;

    void SetFocus(bool focus);
    // Tells the delegates (action 4), goes back to the begin colour, idle.
    void ResetAction();
    // Whether the pointer (whole pixels) lies on the animation, edges included.
    bool PointerInside() const;

    bool IsLoaded() const { return loaded_; }
    bool IsActive() const { return active_; }
    bool IsFocused() const { return focused_; }
    const ZAR::G_ANIMATION& Animation() const { return animation_; }
    uint32_t BeginColor() const { return beginColor_; }
    uint32_t MiddleColor() const { return middleColor_; }
    uint32_t EndColor() const { return endColor_; }

private:
    static void OnSelectionBegun(void* self, gcElement* cell, GEElement::Type tool);
    static void OnFeedbackShown(void* self);
    void TweenTo(uint32_t color);
    void ShowFeedback();

    bool loaded_ = true;
    bool active_ = false;
    bool focused_ = false;
    ZAR::G_ANIMATION animation_;
    float time_ = 0.0f;
    uint32_t beginColor_ = 0xFFFFFFFF;
    uint32_t middleColor_ = 0xFFFFFFFF;
    uint32_t endColor_ = 0xFFFFFFFF;
    ZAR::ZC_BOT_LIST bots_;
};
