/*
 * Switches between the menu screens by closing those that are shown and then opening the one asked
 * for, and does nothing when that one is already up. The back button has its own path: from the
 * levels to the pack list they belong to, otherwise, on the desktop, through the fade to the
 * title. On mobile platforms its visibility follows the level screen, whose show and hide
 * observers are set each time the side bar shows.
 */
#include "game/screens/gcWindow_Sidebar.h"

#include "engine/gui/ZCWindowManager.h"
#include "game/screens/ScreenWidgets.h"
#include "game/shell/WindowNames.h"
#include "game/shell/WindowTypes.h"
#include "game/shell/ZCPack.h"
#include "game/shell/gcApplication.h"
#include "game/shell/gcGame.h"

namespace {

namespace names = window_names;

constexpr const char* kShop = "Shop";

const WindowTypeRegistrar kSidebarType{gcWindow_Sidebar::kType, &MakeWindow<gcWindow_Sidebar>};

// The menu screens the side bar closes, in this order.
constexpr const char* kScreens[] = {names::kPackTitle,     names::kPacks,    names::kLevelTitle,
                                    names::kLevels,        names::kTutorialTitle,
                                    names::kTutorial,      names::kTrophyTitle,
                                    names::kTrophies};

gcApplication& App() {
    return gcApplication::Instance();
}

// Without a runtime or a current pack the answer is false, which sends OnBack to the regular
// packs.
bool InTutorialPack() {
    const gcRuntime* runtime = App().Runtime();
    const ZCPack* pack = runtime ? runtime->packManager.GetCurrentPack() : nullptr;
    return pack && pack->Group() == ZCPack::kTutorialGroup;
}

// The observers carry the manager as an untyped pointer, so it must be exactly a ZCWindowManager.
// The side bar is looked up at each call, and null is returned when it is not found.
gcWindow_Sidebar* FindSidebar(void* manager) {
    ZAR::ZCWindow* window = static_cast<ZAR::ZCWindowManager*>(manager)->FindWindow(names::kSidebar);
    return dynamic_cast<gcWindow_Sidebar*>(window);
}

}  // namespace

// ---- the back button ----

void gcWindow_Sidebar::SetBackButton(bool shown) {
    // On the desktop the button is left as it was loaded.
    if (!App().IsMobilePlatform() || !Root()) return;
    if (ZAR::ZC_GUI_OBJECT* back = Root()->FindById(kBackId)) {
        back->SetEnabled(shown);
        back->SetVisible(shown);
    }
}

void gcWindow_Sidebar::ShowBackButton() {
    SetBackButton(true);
}

void gcWindow_Sidebar::HideBackButton() {
    SetBackButton(false);
}

void gcWindow_Sidebar::OnLevelsShowStarted(void* manager) {
    if (gcWindow_Sidebar* sidebar = FindSidebar(manager)) sidebar->ShowBackButton();
}

void gcWindow_Sidebar::OnLevelsHideBegin(void* manager) {
    if (gcWindow_Sidebar* sidebar = FindSidebar(manager)) sidebar->HideBackButton();
}

void gcWindow_Sidebar::OnShowStarted() {
    HideBackButton();
    if (!manager) return;
    ZAR::ZCWindow* levels = manager->FindWindow(names::kLevels);
    if (!levels) return;
    // Assigning replaces the earlier observers, so showing the side bar repeatedly does not pile
    // them up.
    levels->observers.showStarted = {manager, &OnLevelsShowStarted};
    levels->observers.hideBegin = {manager, &OnLevelsHideBegin};
    // If the levels are already up, their start of showing has passed and will not call the
    // observer, so the button is restored here. Levels on their way out count as gone.
    if (levels->IsShown() && !levels->IsHiding()) ShowBackButton();
}

// ---- buttons ----

void gcWindow_Sidebar::CloseScreens(bool immediate) {
    for (const char* screen : kScreens) HideShownWindow(manager, screen, immediate);
}

void gcWindow_Sidebar::ShowPacks() {
    if (IsWindowShown(manager, names::kPacks)) return;
    gcGame* game = App().Game();
    // This test has to come before CloseScreens, which hides the levels that show where the player
    // comes from.
    if (game && App().Edition().GetBool("free") && IsWindowShown(manager, names::kLevels))
        game->ShowAd("from_levels_to_packs");
    CloseScreens(false);
    ShowWindow(manager, names::kPacks);
}

void gcWindow_Sidebar::OpenScreen(const char* screen, void (gcGame::*open)()) {
    gcGame* game = App().Game();
    // The game is checked before anything closes, so the menu is not emptied with no screen to
    // follow.
    if (IsWindowShown(manager, screen) || !game) return;
    CloseScreens(false);
    (game->*open)();
}

void gcWindow_Sidebar::OnButton(int32_t widgetId) {
    switch (widgetId) {
        case kPacksId:
            ShowPacks();
            break;
        case kTrophiesId:
            OpenScreen(names::kTrophies, &gcGame::ShowTrophies);
            break;
        case kOptionsId:
            ShowWindow(manager, names::kOptions);
            break;
        case kBackId:
            OnBack();
            break;
        case kShopId:
            ShowWindow(manager, kShop);
            break;
        case kTutorialId:
            OpenScreen(names::kTutorial, &gcGame::ShowTutorial);
            break;
        case kOfferwallId:
            ShowWindow(manager, names::kOfferwall);
            break;
        default:
            break;
    }
}

void gcWindow_Sidebar::OnBack() {
    // Leaving the levels works on every platform; the way to the title below is for the desktop
    // only.
    if (IsWindowShown(manager, names::kLevels)) {
        HideShownWindow(manager, names::kLevels, false);
        ShowWindow(manager, InTutorialPack() ? names::kTutorial : names::kPacks);
        return;
    }
    if (App().IsMobilePlatform()) return;
    // The lambda keeps a pointer to this window, which must still exist when the fade calls it.
    if (gcGame* game = App().Game()) game->ShowThroughFade([this] { ReturnToTitle(); });
}

void gcWindow_Sidebar::ReturnToTitle() {
    // The screens close at once because the fade covers the switch, and before the title is shown,
    // so none is left with it.
    CloseScreens(true);
    if (gcGame* game = App().Game()) game->CloseMenuBars();
    ShowWindow(manager, names::kTitle);
}
