/*
 * Hosts a paged grid of trophies inside a window. Loading the attributes builds the grid through
 * CreateItem and registers it for input, and loading the GUI attaches its page number. The show
 * and hide transitions run with the current page alone in the scene, and each end handler lifts
 * that limit.
 */
#include "game/screens/gcWindow_Trophy.h"

#include "engine/gui/ZCWindowManager.h"
#include "game/screens/GridScreens.h"
#include "game/screens/gcPagesItem_Trophy.h"
#include "game/shell/WindowNames.h"
#include "game/shell/WindowTypes.h"
#include "game/shell/gcApplication.h"

namespace {

const WindowTypeRegistrar kTrophyType{gcWindow_Trophy::kType, &MakeWindow<gcWindow_Trophy>};

}  // namespace

gcWindow_Trophy::gcWindow_Trophy() {
    // Must be set before the grid loads, since it asks its delegate for each cell.
    grid_.SetDelegate(this);
}

gcWindow_Trophy::~gcWindow_Trophy() {
    // The input list only borrows the grid, which is destroyed right after this body, so it has to
    // leave the list first.
    RemoveInputBot(&grid_);
}

void gcWindow_Trophy::OnLoadAttributes(const pugi::xml_node& element) {
    // The grid is loaded on each call, but gridRunning_ keeps it from being added to the input
    // bots twice.
    if (!LoadGridOfWindow(grid_, element, placement) || gridRunning_) return;
    AddBorrowedInputBot(&grid_);
    gridRunning_ = true;
}

void gcWindow_Trophy::OnLoadGui(const pugi::xml_node& gui) {
    AttachGridPageNumber(grid_, gui.parent(), Root());
}

ZAR::ZCPagesItem* gcWindow_Trophy::CreateItem(const pugi::xml_node& node, int32_t index) {
    gcRuntime* runtime = gcApplication::Instance().Runtime();
    return new gcPagesItem_Trophy(node, index, runtime ? &runtime->stringTable : nullptr);
}

void gcWindow_Trophy::ShowPages(bool currentOnly) {
    grid_.SetCurrentPageOnly(currentOnly);
    grid_.RebuildScene();
}

void gcWindow_Trophy::OnShowBegin() {
    if (manager) manager->Show(window_names::kTrophyTitle, false);
    ShowPages(true);
}

void gcWindow_Trophy::OnShowEnd() {
    ShowPages(false);
}

void gcWindow_Trophy::OnHideBegin() {
    ShowPages(true);
}

void gcWindow_Trophy::OnHideEnd() {
    ShowPages(false);
}

void gcWindow_Trophy::Refresh() {
    grid_.RefreshItems();
}
