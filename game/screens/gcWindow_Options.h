#pragma once

#include <cstdint>
#include <memory>

#include "engine/gui/ZCWindow.h"

namespace ZAR {
class ZC_GUI_CHECKBOX_INTERFACE;
class ZC_GUI_SIMPLE_SLIDER;
class ZC_GUI_OBJECT;
}  // namespace ZAR
class gcApplication;
class gcPlayer;

// The options ("Options"): the current player's sound and music volumes and game cursor, and
// the application's full screen. Every change is written at once and announced on the event
// hub (0 sound, 1 music, 2 display mode, 3 cursor), whose listener, the game object, applies
// it. OK saves; Cancel puts back what the window found when it began to show and announces
// that too, so the sound, the screen and the cursor match the saved options again. It also
// opens the help and the credits.
class gcWindow_Options : public ZAR::ZCWindow {
public:
    static constexpr const char* kType = "GG_WINDOW_OPTIONS";

    enum WidgetId : int32_t {
        kOkId = 3,
        kCancelId = 4,
        kHelpId = 5,
        kCreditsId = 6,
        kFullscreenId = 7,
        kCursorId = 8,
        kSoundId = 9,
        kMusicId = 10,
        kFullscreenLabelId = 11,
    };
    // The widget of "Credits" that closes it.
    static constexpr int32_t kCreditsCloseId = 1;

    gcWindow_Options();
    ~gcWindow_Options() override;

    // Both sliders at the middle, full screen off and the game cursor on, at once.
    void OnLoadGui(const pugi::xml_node& gui) override;
    // A new snapshot of the current player and of "fullscreen"; the controls show them. On a
    // desktop smaller than the game the full-screen box and its caption are hidden.
    void OnShowBegin() override;
    // The volumes follow a slider while it is dragged. None, so the move reaches no window
    // below.
    ZAR::ZS_GUI_EVENT* OnMouseMove() override;
    void OnButton(int32_t widgetId) override;

    // The snapshot written back into the player and the options.
    void Restore();
    // A slider's value, the knob placed by the slider itself; 0 for a missing slider.
    void SetSliderValue(float value, int32_t sliderId);
    float GetSliderValue(int32_t sliderId) const;
    void SetFullscreenCheck(bool checked);
    static void OnCreditsClick(void* window, int32_t widgetId);

    gcPlayer* Player() const { return player_; }
    const gcPlayer* SavedPlayer() const { return savedPlayer_.get(); }
    bool SavedFullscreen() const { return savedFullscreen_; }

private:
    ZAR::ZC_GUI_SIMPLE_SLIDER* Slider(int32_t id) const;
    ZAR::ZC_GUI_CHECKBOX_INTERFACE* CheckBox(int32_t id) const;
    bool IsChecked(int32_t id) const;
    void SetChecked(int32_t id, bool checked);
    // Events fired at once on the application's hub.
    void Announce(int32_t event) const;
    // The player's volume of that slider becomes its value, and the game hears of it.
    void TakeVolume(int32_t sliderId);
    void ShowFullscreenBox(bool shown);

    gcPlayer* player_ = nullptr;
    std::unique_ptr<gcPlayer> savedPlayer_;
    bool savedFullscreen_ = false;
    ZAR::ZC_GUI_SIMPLE_SLIDER* soundSlider_ = nullptr;
    ZAR::ZC_GUI_SIMPLE_SLIDER* musicSlider_ = nullptr;
    ZAR::ZC_GUI_CHECKBOX_INTERFACE* fullscreenBox_ = nullptr;
    ZAR::ZC_GUI_CHECKBOX_INTERFACE* cursorBox_ = nullptr;
    ZAR::ZC_GUI_OBJECT* fullscreenLabel_ = nullptr;
};
