#pragma once

#include <cstdint>

#include "engine/gui/ZCWindow.h"

class gcGame;

// The menu bar beside the pack, level, tutorial and trophy screens ("Sidebar"): its buttons
// switch between those screens and open the options, the shop and the offer wall; back leaves
// the levels for the packs (or the tutorial) and, on the desktop, the packs for the title
// screen behind the fade. On the mobile platforms back is there only while the level screen is.
class gcWindow_Sidebar : public ZAR::ZCWindow {
public:
    static constexpr const char* kType = "WindowSidebar";

    enum WidgetId : int32_t {
        kPacksId = 2,
        kTrophiesId = 3,
        kOptionsId = 4,
        kBackId = 5,
        kShopId = 6,
        kTutorialId = 8,
        kOfferwallId = 9,
    };

    // Looks "Levels" up each time it shows (it may load after the side bar), so that its show
    // and hide bring back and take away the back button; then the button as "Levels" stands.
    void OnShowStarted() override;
    void OnButton(int32_t widgetId) override;

    // The back button, on the mobile platforms only.
    void ShowBackButton();
    void HideBackButton();
    void OnBack();
    // Hides each of the menu screens and their titles that is shown.
    void CloseScreens(bool immediate);

private:
    void ShowPacks();
    // The game's screen unless it is shown already, the other screens closed first.
    void OpenScreen(const char* screen, void (gcGame::*open)());
    // The switch behind the fade from the pack screen to the title.
    void ReturnToTitle();
    void SetBackButton(bool shown);
    // The user value is the window manager, which outlives both windows.
    static void OnLevelsShowStarted(void* manager);
    static void OnLevelsHideBegin(void* manager);
};
