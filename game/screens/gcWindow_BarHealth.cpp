/*
 * Shows the player's lives by polling: OnShowBegin and a timer in OnUpdate both call RefreshLives,
 * which writes the two labels. OnLoadGui has to run first, because it finds the labels and saves
 * the countdown label's text before RefreshLives overwrites it.
 */
#include "game/screens/gcWindow_BarHealth.h"

#include "engine/core/ZS_ENGINE_CALLBACKS.h"
#include "engine/gui/ZCWindowManager.h"
#include "engine/gui/ZC_GUI_WLABEL.h"
#include "engine/text/TextUtils.h"
#include "engine/text/Utf8.h"
#include "game/shell/WindowTypes.h"
#include "game/shell/gcPlayer.h"

namespace {

const WindowTypeRegistrar kHealthType{gcWindow_BarHealth::kType, &MakeWindow<gcWindow_BarHealth>};

}  // namespace

void gcWindow_BarHealth::OnLoadGui(const pugi::xml_node&) {
    lives_ = FindLabel(kLivesLabel);
    countdown_ = FindLabel(kCountdownLabel);
    // The description's text is still the key here: the manager localises after loading.
    if (countdown_) fullText_ = Localized(ZAR::WideToUtf8(countdown_->Text()));
}

void gcWindow_BarHealth::RefreshLives() {
    const gcPlayer* player = CurrentPlayer();
    if (!player) return;
    SetText(lives_, ZAR::IntToWString(player->health.count));
    // A countdown of 0 or less shows fullText_; 12.5 would be formatted as a time.
    const double countdown = player->health.countdown;
    SetText(countdown_,
            countdown <= 0.0 ? fullText_ : ZAR::FormatTime(static_cast<float>(countdown)));
}

void gcWindow_BarHealth::OnShowBegin() {
    RefreshLives();
}

void gcWindow_BarHealth::OnUpdate() {
    accumulator_ += ZAR::FrameDelta();
    if (accumulator_ < 1.0f) return;
    // The excess is dropped: with frames of 0.4 s the third reaches 1.2, refreshes, and counting
    // restarts at 0, not 0.2.
    accumulator_ = 0.0f;
    RefreshLives();
}

void gcWindow_BarHealth::OnButton(int32_t) {
    ZAR::ZCWindow* feedback = ShowWindow(kFeedback);
    if (feedback) feedback->observers.showEnd = {feedback, &OnFeedbackShown};
}

void gcWindow_BarHealth::OnFeedbackShown(void* object) {
    auto* feedback = static_cast<ZAR::ZCWindow*>(object);
    if (feedback->manager)
        if (ZAR::ZCWindow* shown = feedback->manager->FindActiveWindow(feedback->name))
            shown->Hide(false);
    // Clearing makes the callback one-shot; the next button press sets it again.
    feedback->observers.showEnd.Clear();
}
