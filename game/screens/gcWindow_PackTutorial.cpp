/*
 * Shows the tutorial group of packs in the shared grid and enters a clicked pack at once, without
 * asking whether it is open or locked. A cell whose name matches no pack does nothing, and the
 * screen stays up.
 */
#include "game/screens/gcWindow_PackTutorial.h"

#include "engine/gui/ZCWindowFactory.h"
#include "game/shell/WindowNames.h"
#include "game/shell/ZCPack.h"

namespace {

const bool kRegistered = (gcWindow_PackTutorial::Register(), true);

}  // namespace

void gcWindow_PackTutorial::Register() {
    ZAR::ZCWindowFactory::Register(kType, &Create);
}

std::unique_ptr<ZAR::ZCWindow> gcWindow_PackTutorial::Create() {
    return std::make_unique<gcWindow_PackTutorial>();
}

gcWindow_PackTutorial::gcWindow_PackTutorial()
    : PackGridScreen(ZCPack::kTutorialGroup, window_names::kTutorialTitle) {}

void gcWindow_PackTutorial::OnItemClicked(ZAR::ZCPagesItem* cell) {
    if (!cell) return;
    ZCPack* pack = FindPack(cell->properties.GetString("name"));
    if (!pack) return;
    Hide(false);
    EnterPack(*pack);
}
