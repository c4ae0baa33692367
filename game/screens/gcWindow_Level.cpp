/*
 * Shows the current pack's levels and takes a click through to a running level. The grid is
 * borrowed from the pack at the start of a show and given back at the end of the hide, with every
 * use in between guarded by a null test. A click stores the level's name, then control passes
 * through a chain of callbacks: the fade covers the screen, the game closes its level screens, and
 * only then does the level start. The name is kept in a member because it has to survive that
 * chain.
 */
#include "game/screens/gcWindow_Level.h"

#include "engine/gui/ZCGUI_PageNumber.h"
#include "engine/gui/ZCPages.h"
#include "engine/gui/ZCPagesItem.h"
#include "engine/gui/ZCWindowManager.h"
#include "engine/gui/ZC_GUI_IMAGE.h"
#include "engine/gui/ZC_GUI_WLABEL.h"
#include "engine/resources/ZC_RESOURCE_REPOSITORY.h"
#include "game/screens/GridScreens.h"
#include "game/shell/WindowNames.h"
#include "game/shell/WindowTypes.h"
#include "game/shell/ZCPackManager.h"
#include "game/shell/gcApplication.h"
#include "game/shell/gcGame.h"

namespace {

namespace names = window_names;

const WindowTypeRegistrar kLevelType{gcWindow_Level::kType, &MakeWindow<gcWindow_Level>};

constexpr int32_t kStars = 3;
constexpr const char* kShop = "Shop";

ZAR::ZC_GUI_OBJECT* CellWidget(const ZAR::ZCPagesItem& cell, int32_t id) {
    return cell.Root() ? cell.Root()->FindById(id) : nullptr;
}

// The number shown when open, and its text.
void ShowNumber(ZAR::ZCPagesItem& cell, bool open) {
    if (!cell.properties.Has("gui_number")) return;
    const int32_t id = cell.properties.GetInt("gui_number");
    // A closed level's number is hidden, but its text is still set below, so opening the level
    // later only needs the visibility to change.
    cell.SetChildVisible(id, open);
    if (auto* label = dynamic_cast<ZAR::ZC_GUI_WLABEL*>(CellWidget(cell, id)))
        label->SetText(cell.properties.GetString("number"));
}

// One picture holds an unearned star on its left half and an earned one on its right.
void ShowStars(ZAR::ZCPagesItem& cell) {
    if (!cell.properties.Has("gui_star")) return;
    const int32_t first = cell.properties.GetInt("gui_star");
    const uint32_t stars = cell.properties.GetUnsigned("stars");
    // The star widgets have consecutive ids. With "gui_star" 20 and 2 stars earned, widgets 20 and
    // 21 show the range 0.5 to 1.0 and widget 22 shows 0.0 to 0.5. A missing widget is passed
    // over.
    for (int32_t k = 0; k < kStars; ++k) {
        auto* star = dynamic_cast<ZAR::ZC_GUI_IMAGE*>(CellWidget(cell, first + k));
        if (!star) continue;
        const float left = static_cast<uint32_t>(k) < stars ? 0.5f : 0.0f;
        star->animation.SetQuadTexCoords(left, 0.0f, left + 0.5f, 1.0f);
    }
}

}  // namespace

gcWindow_Level::~gcWindow_Level() {
    // The grid belongs to the pack, so its delegate and the input list entry are cleared here in
    // case the window goes without a finished hide.
    ReleaseGrid();
}

void gcWindow_Level::OnLoadSettings(const pugi::xml_node& settings) {
    settings_.LoadFromXml(settings);
}

void gcWindow_Level::OnShowBegin() {
    // A grid still held from an earlier show is given back first, since the current pack may have
    // changed and the input list must not receive the same grid twice.
    ReleaseGrid();
    gcRuntime* runtime = gcApplication::Instance().Runtime();
    ZCPack* pack = runtime ? runtime->packManager.GetCurrentPack() : nullptr;
    if (!pack) return;
    grid_ = &pack->LevelGrid();
    grid_->SetDelegate(this);
    grid_->transform.parent = &placement;
    SetGridDragForPlatform(*grid_);
    if (settings_.Has("gui_pagination"))
        grid_->AttachPageNumber(dynamic_cast<ZAR::ZCGUI_PageNumber*>(
            Root()->FindById(settings_.GetInt("gui_pagination"))));
    grid_->Activate();
    // Only the current page is drawn while the window moves; OnShowEnd brings in the others and
    // OnHideBegin drops them again. Each change of this setting is followed by a scene rebuild.
    grid_->SetCurrentPageOnly(true);
    grid_->RebuildScene();
    RefreshItems();
    AddBorrowedInputBot(grid_);
}

void gcWindow_Level::OnShowEnd() {
    if (!grid_) return;
    grid_->SetCurrentPageOnly(false);
    grid_->RebuildScene();
}

void gcWindow_Level::OnHideBegin() {
    // The title is hidden before the grid test, so it goes even when no pack was there to lend a
    // grid.
    if (manager)
        if (ZAR::ZCWindow* title = manager->FindActiveWindow(names::kLevelTitle))
            title->Hide(false);
    if (!grid_) return;
    grid_->SetCurrentPageOnly(true);
    grid_->RebuildScene();
}

void gcWindow_Level::OnHideEnd() {
    ReleaseGrid();
}

void gcWindow_Level::ReleaseGrid() {
    // The null test makes repeated calls harmless: OnShowBegin, OnHideEnd and the destructor may
    // each call this in turn.
    if (!grid_) return;
    RemoveInputBot(grid_);
    grid_->SetDelegate(nullptr);
    grid_ = nullptr;
}

void gcWindow_Level::Refresh() {
    RefreshItems();
}

void gcWindow_Level::RefreshItems() {
    if (!grid_) return;
    ShowOpenStates(grid_->Items());
    for (ZAR::ZCPagesItem* cell : grid_->Items()) {
        ShowNumber(*cell, cell->properties.GetBool("is_open"));
        ShowStars(*cell);
    }
}

ZAR::ZCPagesItem* gcWindow_Level::CreateItem(const pugi::xml_node&, int32_t) {
    return nullptr;
}

void gcWindow_Level::OnItemClicked(ZAR::ZCPagesItem* cell) {
    if (!cell || !manager) return;
    gcApplication& app = gcApplication::Instance();
    gcGame* game = app.Game();
    const ZCPack* pack = app.Runtime() ? app.Runtime()->packManager.GetCurrentPack() : nullptr;
    const bool tutorial = pack && pack->Group() == ZCPack::kTutorialGroup;
    // Only editions with lives count them, and only a player has any.
    const gcPlayer* player = game ? game->CurrentPlayer() : nullptr;
    // This test comes before the open test, so a player without lives gets the shop offer even on
    // a closed level.
    if (app.Edition().GetBool("heart") && player && !tutorial && player->health.count <= 0) {
        manager->ShowConfirm(kNoLives, ZAR::MakeClosure<&gcWindow_Level::OnNoLivesAnswer>(this));
        return;
    }
    if (!cell->properties.GetBool("is_open")) return;
    levelName_ = cell->properties.GetString("name");
    ZAR::ZCWindow* fade = manager->Show(names::kFade, false);
    // Without a fade window the chain goes on at once instead of waiting for a show that cannot
    // end.
    if (!fade) {
        OnFadeShown();
        return;
    }
    fade->observers.showEnd = ZAR::MakeClosure<&gcWindow_Level::OnFadeShown>(this);
    // A fade that already covers the screen has no show left to end.
    if (!fade->IsInTransition()) OnFadeShown();
}

void gcWindow_Level::OnNoLivesAnswer(int32_t result) {
    if (result == 1 && manager) manager->Show(kShop, false);
}

void gcWindow_Level::OnFadeShown() {
    // The observer is cleared so that a later show of the same fade, for another purpose, does not
    // start a level again.
    if (ZAR::ZCWindow* fade = manager ? manager->FindWindow(names::kFade) : nullptr)
        fade->observers.showEnd.Clear();
    if (gcGame* game = gcApplication::Instance().Game())
        game->CloseLevelScreens(ZAR::MakeClosure<&gcWindow_Level::OnLevelScreensClosed>(this));
}

void gcWindow_Level::OnLevelScreensClosed() {
    // The level starts while the fade still covers the screen; the fade is hidden only afterwards.
    if (gcGame* game = gcApplication::Instance().Game()) game->StartLevel(levelName_);
    if (!manager) return;
    if (ZAR::ZCWindow* fade = manager->FindActiveWindow(names::kFade)) fade->Hide(false);
    // The menu screens give back their resources; a window still moving does so when it stops.
    for (const auto& window : manager->Windows())
        if (window->IsActivated()) window->Deactivate();
    // Collecting follows the deactivations, so that resources the windows have just given back can
    // be among those freed.
    ZAR::CollectResourceGarbage();
    // The search stops at the first bar that exists, and only that bar's hide observer is cleared.
    for (const char* bar : {names::kMoney, names::kStars, names::kLives, names::kSidebar})
        if (ZAR::ZCWindow* window = manager->FindWindow(bar)) {
            window->observers.hideEnd.Clear();
            break;
        }
}
