/*
 * Runs the menu that pauses a level and offers ways out of it. OnShowBegin pauses and the resume
 * button undoes that. Restart and exit ask for confirmation first, and the answer handlers then
 * charge a life through PayLife before they act.
 */
#include "game/screens/gcWindow_GameMenu.h"

#include "engine/gui/ZCWindowFactory.h"
#include "engine/gui/ZCWindowManager.h"
#include "engine/gui/ZC_GUI_BUTTON5.h"
#include "game/screens/ScreenApplication.h"
#include "game/shell/WindowNames.h"
#include "game/shell/gcApplication.h"
#include "game/shell/gcGame.h"

namespace {

const bool kRegistered = (gcWindow_GameMenu::Register(), true);

}  // namespace

void gcWindow_GameMenu::Register() {
    ZAR::ZCWindowFactory::Register(kType, &Create);
}

std::unique_ptr<ZAR::ZCWindow> gcWindow_GameMenu::Create() {
    return std::make_unique<gcWindow_GameMenu>();
}

void gcWindow_GameMenu::OnShowBegin() {
    Command("gameplay::pause");
}

// Lives count only in an edition with "heart", with a player and outside the tutorial packs; then
// 0 lives refuse a restart and 1 allows it.
bool gcWindow_GameMenu::CanRestart() {
    const gcPlayer* player = CurrentPlayer();
    if (!ScreenApplication().Edition().GetBool("heart") || !player || InTutorialPack()) return true;
    return player->health.count >= 1;
}

void gcWindow_GameMenu::OnShowStarted() {
    if (ZAR::ZC_GUI_BUTTON5* restart = FindButton(kRestart)) restart->SetEnabled(CanRestart());
}

void gcWindow_GameMenu::OnButton(int32_t widgetId) {
    const bool tutorial = InTutorialPack();
    switch (widgetId) {
        case kResume:
            HideThroughManager();
            Command("gameplay::resume");
            break;
        case kRestart:
            if (manager)
                manager->ShowConfirm(tutorial ? kRestartConfirmTutorial : kRestartConfirm,
                                     ZAR::MakeClosure<&gcWindow_GameMenu::OnRestartAnswer>(this));
            break;
        case kExit:
            if (manager)
                manager->ShowConfirm(tutorial ? kExitConfirmTutorial : kExitConfirm,
                                     ZAR::MakeClosure<&gcWindow_GameMenu::OnExitAnswer>(this));
            break;
        // The options and the shop open without hiding this menu or resuming, so the level stays
        // paused behind them.
        case kOptions:
            ShowWindow(window_names::kOptions);
            break;
        case kShop:
            ShowWindow(kShopWindow);
            break;
        default:
            break;
    }
}

// A level that has already ended costs no life. The check reads the level being left, so it has to
// run before the restart command.
void gcWindow_GameMenu::PayLife() {
    gcGame* game = Game();
    if (game && !game->Gameplay().IsEnded()) game->LoseLife();
}

void gcWindow_GameMenu::OnRestartAnswer(int32_t result) {
    if (result != 1) return;
    PayLife();
    Command("gameplay::restart");
    HideThroughManager();
}

void gcWindow_GameMenu::OnExitAnswer(int32_t result) {
    gcGame* game = Game();
    // The game is checked before paying, so a life is not charged for an exit that cannot happen.
    if (result != 1 || !game) return;
    PayLife();
    // The life is already paid at this point; hiding the menu and opening the level list wait for
    // the fade.
    game->ShowThroughFade([this, game] {
        HideThroughManager();
        game->ShowLevels(true);
    });
    if (ScreenApplication().Edition().GetBool("free")) game->ShowAd("from_game_to_menu");
}
