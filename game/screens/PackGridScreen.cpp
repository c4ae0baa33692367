/*
 * Presents one group of packs as the items of a paged grid. Loading attaches pointers to the
 * manager's own packs, and destruction detaches them again. Showing and hiding switch the grid
 * between all pages and the current one, with the title window following along. The derived
 * screens pick a pack by name and enter it through the helpers at the end.
 */
#include "game/screens/PackGridScreen.h"

#include "engine/gui/ZCWindowManager.h"
#include "game/screens/GridScreens.h"
#include "game/shell/ZCPackManager.h"
#include "game/shell/gcApplication.h"
#include "game/shell/gcGame.h"

namespace {

ZCPackManager* Packs() {
    gcRuntime* runtime = gcApplication::Instance().Runtime();
    return runtime ? &runtime->packManager : nullptr;
}

}  // namespace

PackGridScreen::PackGridScreen(int32_t group, const char* titleWindow)
    : group_(group), titleWindow_(titleWindow) {
    grid_.SetDelegate(this);
    grid_.transform.parent = &placement;
    AddBorrowedInputBot(&grid_);
}

PackGridScreen::~PackGridScreen() {
    // The window only borrows the grid as a bot, so it lets go before the member is destroyed.
    RemoveInputBot(&grid_);
    // The packs outlive the grid: they leave it and forget its placement.
    while (!grid_.Items().empty()) {
        // The pointer is read before removal, because the loop relies on RemoveItem shortening
        // Items().
        ZAR::ZCPagesItem* pack = grid_.Items().back();
        grid_.RemoveItem(pack);
        pack->HandleMessage(ZAR::kMsgSetParentTransform, 0.0f, 0.0f, 0.0f, nullptr);
    }
}

void PackGridScreen::OnLoadAttributes(const pugi::xml_node& element) {
    LoadGridOfWindow(grid_, element, placement);
    ZCPackManager* packs = Packs();
    if (!packs) return;
    // The grid holds the packs' addresses, so the manager must not move them while this screen
    // exists.
    for (ZCPack& pack : packs->GetGroup(group_)) grid_.AppendItem(&pack);
}

void PackGridScreen::OnLoadGui(const pugi::xml_node& gui) {
    // The "pages" element is a sibling of the GUI element, hence the step up to the parent.
    AttachGridPageNumber(grid_, gui.parent(), Root());
}

void PackGridScreen::OnShowBegin() {
    if (manager) manager->Show(titleWindow_, false);
}

void PackGridScreen::OnShowEnd() {
    grid_.SetCurrentPageOnly(false);
    grid_.RebuildScene();
}

void PackGridScreen::OnHideBegin() {
    grid_.SetCurrentPageOnly(true);
    grid_.RebuildScene();
    if (!manager) return;
    if (ZAR::ZCWindow* title = manager->FindActiveWindow(titleWindow_)) title->Hide(false);
}

ZAR::ZCPagesItem* PackGridScreen::CreateItem(const pugi::xml_node&, int32_t) {
    return nullptr;
}

ZCPack* PackGridScreen::FindPack(const std::string& name) {
    ZCPackManager* packs = Packs();
    if (!packs) return nullptr;
    // When both groups have a pack of this name, the regular one wins.
    if (ZCPack* pack = packs->FindPack(name, ZCPack::kRegularGroup)) return pack;
    return packs->FindPack(name, ZCPack::kTutorialGroup);
}

void PackGridScreen::EnterPack(ZCPack& pack) {
    // The pack is made current first, since ShowLevels is not told which pack to use.
    if (ZCPackManager* packs = Packs()) packs->SetCurrentPack(&pack);
    if (gcGame* game = gcApplication::Instance().Game()) game->ShowLevels(false);
}
