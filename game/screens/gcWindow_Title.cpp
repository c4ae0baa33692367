/*
 * Turns the title screen's buttons into a game start, the options window or an exit question. Play
 * and options act at once when there is a current player; otherwise AskForProfile notes the wish
 * in followUp_ and opens the profile-name dialog, whose answer reaches OnProfileName and resumes
 * it. A missing game or manager makes the affected step do nothing.
 */
#include "game/screens/gcWindow_Title.h"

#include "engine/core/Instances.h"
#include "engine/core/ZS_ENGINE_SETTINGS.h"
#include "engine/gui/ZCWindowFactory.h"
#include "engine/gui/ZCWindowManager.h"
#include "engine/gui/ZCWindow_Confirm.h"
#include "game/screens/ProfileNameDialog.h"
#include "game/screens/ScreenApplication.h"
#include "game/screens/WindowLookup.h"
#include "game/shell/WindowNames.h"
#include "game/shell/gcGame.h"

namespace {

// The comma expression runs Register during static initialisation and gives the constant its
// value.
const bool kRegistered = (gcWindow_Title::Register(), true);

}  // namespace

void gcWindow_Title::Register() {
    ZAR::ZCWindowFactory::Register(kType, &Create);
}

std::unique_ptr<ZAR::ZCWindow> gcWindow_Title::Create() {
    return std::make_unique<gcWindow_Title>();
}

void gcWindow_Title::OnShowBegin() {
    if (manager) manager->Show(window_names::kTitleTop, false);
}

void gcWindow_Title::OnHideBegin() {
    if (!manager) return;
    if (ZAR::ZCWindow* top = manager->FindActiveWindow(window_names::kTitleTop)) top->Hide(true);
}

void gcWindow_Title::OnButton(int32_t widgetId) {
    switch (widgetId) {
        case kPlayId:
            OnPlay();
            break;
        case kOptionsId:
            OnOptions();
            break;
        case kExitId:
            OnExit();
            break;
        default:
            break;
    }
}

void gcWindow_Title::OnPlay() {
    gcGame* game = ScreenGame();
    if (!game) return;
    if (game->CurrentPlayer())
        StartFade();
    else
        AskForProfile(FollowUp::kPlay);
}

void gcWindow_Title::OnOptions() {
    gcGame* game = ScreenGame();
    if (!game || !manager) return;
    if (game->CurrentPlayer())
        manager->Show(window_names::kOptions, false);
    else
        AskForProfile(FollowUp::kOptions);
}

void gcWindow_Title::OnExit() {
    if (!manager) return;
    // Looked up before it is shown, so a confirm window that is absent or of another type never
    // appears without a callback to answer to.
    auto* confirm = FindWindowAs<ZAR::ZCWindow_Confirm>(*manager, window_names::kConfirmExit);
    if (!confirm) return;
    manager->Show(window_names::kConfirmExit, false);
    confirm->answerCallback = ZAR::MakeClosure<&gcWindow_Title::OnExitAnswer>(this);
}

void gcWindow_Title::OnExitAnswer(bool yes) {
    if (yes && ZAR::g_Settings) ZAR::g_Settings->running = false;
}

void gcWindow_Title::StartFade() {
    gcGame* game = ScreenGame();
    if (!game) return;
    // The closure holds this window and the game as bare pointers, so both must outlive the fade.
    game->ShowThroughFade([this, game] {
        if (manager)
            if (ZAR::ZCWindow* self = manager->FindActiveWindow(name)) self->Hide(true);
        game->StartGame();
    });
}

void gcWindow_Title::AskForProfile(FollowUp followUp) {
    gcRuntime* runtime = ScreenRuntime();
    if (!runtime || !manager) return;
    // Stored before the dialog opens because OnProfileName reads it; a later request overwrites an
    // earlier one.
    followUp_ = followUp;
    profile_dialog::Show(*manager, *runtime,
                         ZAR::MakeClosure<&gcWindow_Title::OnProfileName>(this));
}

void gcWindow_Title::OnProfileName(int32_t result, const std::wstring& name) {
    gcGame* game = ScreenGame();
    // Result 1 alone counts as acceptance, and the tests run left to right, so a dismissed dialog
    // never creates a profile.
    if (result != 1 || !game || !profile_dialog::CreateCurrentProfile(*game, name)) return;
    if (followUp_ == FollowUp::kPlay)
        StartFade();
    else if (manager)
        manager->Show(window_names::kOptions, false);
}
