/*
 * Lets the player change volumes, cursor and full screen with immediate effect, while keeping a
 * snapshot for Cancel. Each show looks up the current player again, copies it and sets the
 * controls from it. Input then writes straight into the live player or application and fires an
 * event on the hub, so the new value must be stored before the event goes out. OK saves that live
 * state, whereas Cancel copies the snapshot back and fires the same events. Without a player the
 * window still opens and closes, but its controls change nothing.
 */
#include "game/screens/gcWindow_Options.h"

#include "engine/gui/ZCWindowManager.h"
#include "engine/gui/ZC_GUI_CHECKBOX_INTERFACE.h"
#include "engine/gui/ZC_GUI_SIMPLE_SLIDER.h"
#include "game/screens/ScreenWidgets.h"
#include "game/shell/OptionEvents.h"
#include "game/shell/SaveGame.h"
#include "game/shell/WindowTypes.h"
#include "game/shell/gcApplication.h"
#include "game/shell/gcPlayer.h"

namespace {

constexpr const char* kHelp = "Help";
constexpr const char* kCredits = "Credits";
constexpr float kMiddle = 0.5f;

const WindowTypeRegistrar kOptionsType{gcWindow_Options::kType, &MakeWindow<gcWindow_Options>};

gcApplication& App() {
    return gcApplication::Instance();
}

gcPlayer* CurrentPlayer() {
    gcRuntime* runtime = App().Runtime();
    // The result is null without a runtime, without a current player, or when the player is not a
    // gcPlayer.
    return runtime ? dynamic_cast<gcPlayer*>(runtime->playerManager.GetCurrentPlayer()) : nullptr;
}

}  // namespace

gcWindow_Options::gcWindow_Options() = default;

gcWindow_Options::~gcWindow_Options() = default;

// ---- widgets ----

ZAR::ZC_GUI_SIMPLE_SLIDER* gcWindow_Options::Slider(int32_t id) const {
    if (id == kSoundId) return soundSlider_;
    if (id == kMusicId) return musicSlider_;
    return nullptr;
}

ZAR::ZC_GUI_CHECKBOX_INTERFACE* gcWindow_Options::CheckBox(int32_t id) const {
    if (id == kFullscreenId) return fullscreenBox_;
    if (id == kCursorId) return cursorBox_;
    return nullptr;
}

bool gcWindow_Options::IsChecked(int32_t id) const {
    ZAR::ZC_GUI_CHECKBOX_INTERFACE* box = CheckBox(id);
    return box && box->IsChecked();
}

void gcWindow_Options::SetChecked(int32_t id, bool checked) {
    if (ZAR::ZC_GUI_CHECKBOX_INTERFACE* box = CheckBox(id)) box->SetChecked(checked, true);
}

void gcWindow_Options::SetSliderValue(float value, int32_t sliderId) {
    if (ZAR::ZC_GUI_SIMPLE_SLIDER* slider = Slider(sliderId)) slider->SetValue(value);
}

float gcWindow_Options::GetSliderValue(int32_t sliderId) const {
    const ZAR::ZC_GUI_SIMPLE_SLIDER* slider = Slider(sliderId);
    return slider ? slider->value : 0.0f;
}

void gcWindow_Options::SetFullscreenCheck(bool checked) {
    SetChecked(kFullscreenId, checked);
}

void gcWindow_Options::ShowFullscreenBox(bool shown) {
    if (fullscreenBox_) {
        // The box is disabled as well as hidden, so both states always change together.
        fullscreenBox_->SetEnabled(shown);
        fullscreenBox_->SetVisible(shown);
    }
    if (fullscreenLabel_) fullscreenLabel_->SetVisible(shown);
}

void gcWindow_Options::Announce(int32_t event) const {
    if (gcRuntime* runtime = App().Runtime()) runtime->eventHub.Fire(event, false);
}

void gcWindow_Options::TakeVolume(int32_t sliderId) {
    // Callers must have checked that there is a player. The volume is stored before the
    // announcement, so a listener that reads the player finds the new value.
    const bool sound = sliderId == kSoundId;
    (sound ? player_->soundVolume : player_->musicVolume) = GetSliderValue(sliderId);
    Announce(sound ? option_events::kSoundVolume : option_events::kMusicVolume);
}

// ---- loading and showing ----

void gcWindow_Options::OnLoadGui(const pugi::xml_node&) {
    soundSlider_ = FindWidget<ZAR::ZC_GUI_SIMPLE_SLIDER>(*this, kSoundId, "a simple slider");
    musicSlider_ = FindWidget<ZAR::ZC_GUI_SIMPLE_SLIDER>(*this, kMusicId, "a simple slider");
    fullscreenBox_ = FindWidget<ZAR::ZC_GUI_CHECKBOX_INTERFACE>(*this, kFullscreenId, "a check box");
    cursorBox_ = FindWidget<ZAR::ZC_GUI_CHECKBOX_INTERFACE>(*this, kCursorId, "a check box");
    fullscreenLabel_ = Root() ? Root()->FindById(kFullscreenLabelId) : nullptr;
    // These are starting positions only; OnShowBegin replaces the slider values once a player is
    // known.
    SetSliderValue(kMiddle, kSoundId);
    SetSliderValue(kMiddle, kMusicId);
    SetChecked(kFullscreenId, false);
    SetChecked(kCursorId, true);
}

void gcWindow_Options::OnShowBegin() {
    player_ = CurrentPlayer();
    // Without a player the controls keep their last state, and the null pointer makes the later
    // handlers and Restore do nothing.
    if (!player_) return;
    // The copy is independent of the live player, so edits made while the window is open leave it
    // unchanged. It is renewed on each show, so Cancel goes back to the latest opening and no
    // further.
    savedPlayer_ = std::make_unique<gcPlayer>(*player_);
    const ZAR::ZCPropertyMap& options = App().Options();
    savedFullscreen_ = options.GetInt("fullscreen") != 0;
    SetSliderValue(player_->musicVolume, kMusicId);
    SetSliderValue(player_->soundVolume, kSoundId);
    // Mobile platforms have neither cursor nor full-screen choices here, and Restore leaves out
    // the same two.
    if (App().IsMobilePlatform()) return;
    SetChecked(kCursorId, player_->gameCursor);
    const bool roomForWindow = !gcApplication::IsDesktopBelowGameSize();
    ShowFullscreenBox(roomForWindow);
    if (roomForWindow) SetFullscreenCheck(options.GetBool("fullscreen"));
}

// ---- input ----

ZAR::ZS_GUI_EVENT* gcWindow_Options::OnMouseMove() {
    const ZAR::ZS_GUI_EVENT* event = ZCWindow::OnMouseMove();
    // Moves over other widgets, or with an event code of 0, change no volume. The base class
    // handles the move first, so the slider's value is read after it has had its turn.
    if (player_ && event && event->code != 0 && (event->id == kSoundId || event->id == kMusicId))
        TakeVolume(event->id);
    return nullptr;
}

void gcWindow_Options::OnButton(int32_t widgetId) {
    // These four buttons work without a player, so they are handled before the player test.
    switch (widgetId) {
        case kOkId:
            SaveGame(App());
            HideThroughManager();
            return;
        case kCancelId:
            Restore();
            HideThroughManager();
            return;
        case kHelpId:
            // Going to the help neither saves nor restores: changes already made stay in effect,
            // and the next show takes them into its new snapshot.
            HideThroughManager();
            ShowWindow(manager, kHelp);
            return;
        case kCreditsId:
            // The options stay open under the credits. The observer receives this window as a
            // plain pointer, so it must outlive the credits' use of it.
            if (ZAR::ZCWindow* credits = ShowWindow(manager, kCredits))
                credits->observers.click = {this, &OnCreditsClick};
            return;
        default:
            break;
    }
    if (!player_) return;
    switch (widgetId) {
        case kFullscreenId:
            App().SetFullscreen(IsChecked(kFullscreenId));
            Announce(option_events::kDisplayMode);
            break;
        case kCursorId:
            player_->gameCursor = IsChecked(kCursorId);
            Announce(option_events::kCursorMode);
            break;
        case kSoundId:
        case kMusicId:
            // A press on a slider arrives here as a button and is taken like a drag.
            TakeVolume(widgetId);
            break;
        default:
            break;
    }
}

void gcWindow_Options::OnCreditsClick(void* window, int32_t widgetId) {
    if (widgetId != kCreditsCloseId) return;
    // The first argument is the options window stored in the observer, not the credits; its
    // manager is used to find and hide them by name.
    HideShownWindow(static_cast<gcWindow_Options*>(window)->manager, kCredits, false);
}

// Cancel also tells the game, so what the player hears and sees is the saved options again.
void gcWindow_Options::Restore() {
    if (!player_ || !savedPlayer_) return;
    const bool mobile = App().IsMobilePlatform();
    if (!mobile) {
        player_->gameCursor = savedPlayer_->gameCursor;
        // Only the option is written here; the display mode event below makes the game apply it.
        App().Options().SetBool("fullscreen", savedFullscreen_);
    }
    player_->musicVolume = savedPlayer_->musicVolume;
    player_->soundVolume = savedPlayer_->soundVolume;
    // Events go out after all the values are back, so no listener sees a mix of old and restored
    // options. The sliders and boxes are not moved, as the next show sets them.
    Announce(option_events::kSoundVolume);
    Announce(option_events::kMusicVolume);
    if (mobile) return;
    Announce(option_events::kDisplayMode);
    Announce(option_events::kCursorMode);
}
