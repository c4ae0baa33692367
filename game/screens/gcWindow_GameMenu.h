#pragma once

#include <cstdint>
#include <memory>

#include "game/screens/ScreenWindow.h"

// The pause menu ("GP_Menu"): pauses the level; resume (1), restart (2) and leave for the
// level list (3), both after a confirmation that costs a life, the options (4) and the shop
// (5). A level that has already ended (its life already paid) costs no second one.
class gcWindow_GameMenu : public ScreenWindow {
public:
    static constexpr const char* kType = "TWindow_GameMenu";
    enum Button : int32_t { kResume = 1, kRestart = 2, kExit = 3, kOptions = 4, kShop = 5 };
    static constexpr const char* kRestartConfirm = "Confirm_Restart_Level";
    static constexpr const char* kRestartConfirmTutorial = "Confirm_Restart_Level_Tutor";
    static constexpr const char* kExitConfirm = "Confirm_Close_Lvl";
    static constexpr const char* kExitConfirmTutorial = "Confirm_Close_Lvl_Tutor";
    static constexpr const char* kShopWindow = "Shop";

    static void Register();
    static std::unique_ptr<ZAR::ZCWindow> Create();

    void OnShowBegin() override;
    // The restart button is enabled unless the player is out of lives: the test applies in
    // editions with lives, with a current player, outside the tutorial packs.
    void OnShowStarted() override;
    void OnButton(int32_t widgetId) override;

    // The answers of the two confirmations (1 yes).
    void OnRestartAnswer(int32_t result);
    void OnExitAnswer(int32_t result);

    // Whether the restart button may be used now.
    static bool CanRestart();

private:
    // A life for leaving or restarting the level, unless the level has ended already.
    static void PayLife();
};
