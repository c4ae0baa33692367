/*
 * Fills the cells of the regular pack grid from each pack's state and decides what a click does:
 * enter the pack, show a message or ask whether to buy it. The name of the clicked pack stays in
 * packName_, because a purchase is settled later, when the confirmation calls BuyWithMoney. That
 * method looks the pack up again by the name, takes the coins, opens the pack and its first level,
 * refreshes the screen and saves.
 */
#include "game/screens/gcWindow_Pack.h"

#include "engine/gui/ZCWindowFactory.h"
#include "engine/gui/ZCWindowManager.h"
#include "engine/gui/ZCWindow_Confirm.h"
#include "engine/gui/ZC_GUI_WLABEL.h"
#include "game/screens/GridScreens.h"
#include "game/shell/WindowNames.h"
#include "game/shell/ZCAdWrapperRegistry.h"
#include "game/shell/ZCPack.h"
#include "game/shell/gcApplication.h"
#include "game/shell/gcGame.h"

namespace {

// The initialiser runs Register for its side effect; the comma gives the void call a bool to
// store.
const bool kRegistered = (gcWindow_Pack::Register(), true);

// The key names a cell property that holds the label's widget id. A cell without that property,
// without a root or with another kind of widget under the id is left unchanged.
void SetLabel(ZAR::ZCPagesItem& cell, const char* key, const std::string& text) {
    if (!cell.properties.Has(key) || !cell.Root()) return;
    if (auto* label =
            dynamic_cast<ZAR::ZC_GUI_WLABEL*>(cell.Root()->FindById(cell.properties.GetInt(key))))
        label->SetText(text);
}

}  // namespace

void gcWindow_Pack::Register() {
    ZAR::ZCWindowFactory::Register(kType, &Create);
}

std::unique_ptr<ZAR::ZCWindow> gcWindow_Pack::Create() {
    return std::make_unique<gcWindow_Pack>();
}

gcWindow_Pack::gcWindow_Pack() : PackGridScreen(ZCPack::kRegularGroup, window_names::kPackTitle) {}

void gcWindow_Pack::OnShowBegin() {
    PackGridScreen::OnShowBegin();
    RefreshItems();
}

void gcWindow_Pack::Refresh() {
    RefreshItems();
}

void gcWindow_Pack::RefreshItems() {
    ShowOpenStates(Grid().Items());
    for (ZAR::ZCPagesItem* cell : Grid().Items()) {
        auto* pack = dynamic_cast<ZCPack*>(cell);
        if (!pack) continue;
        // Three stars a level is the most: 20 levels with 31 stars earned give "31/60".
        if (pack->IsOpen())
            SetLabel(
                *pack, "gui_score",
                std::to_string(pack->SumStars()) + "/" + std::to_string(3 * pack->LevelCount()));
        else
            SetLabel(*pack, "gui_required", pack->properties.GetString("condition_to_pass"));
    }
}

void gcWindow_Pack::OnItemClicked(ZAR::ZCPagesItem* cell) {
    if (!cell) return;
    packName_ = cell->properties.GetString("name");
    ZCPack* pack = FindPack(packName_);
    if (!pack) return;
    gcApplication& app = gcApplication::Instance();
    const bool free = app.Edition().GetBool("free");
    // Where packs are free, packs opened by stars keep their lock flag: it does not apply.
    const bool locked = pack->IsLocked() && !free;
    // This leaves two cases below: a pack that is closed but not locked gets the message, and a
    // locked one, possible only where packs are not free, gets the purchase question.
    if (pack->IsOpen() && !locked) {
        Hide(false);
        EnterPack(*pack);
        if (free)
            if (gcGame* game = app.Game()) game->ShowAd("from_packs_to_levels");
        return;
    }
    if (!manager) return;
    if (!locked) {
        manager->Show(kClosedMessage, false);
        return;
    }
    if (ZAR::ZCWindow_Confirm* question = manager->ShowConfirm(
            kBuyQuestion, ZAR::MakeClosure<&gcWindow_Pack::BuyWithMoney>(this)))
        question->FormatText({pack->properties.GetUnsigned("price")});
}

void gcWindow_Pack::BuyWithMoney(int32_t result) {
    if (result == 0) {
        if (ZIAdWrapper* wall =
                ZCAdWrapperRegistry::Instance().Find(ZCAdWrapperRegistry::kSponsorpay))
            wall->ShowOfferwall();
        return;
    }
    if (result != 1) return;
    ZCPack* pack = FindPack(packName_);
    gcGame* game = gcApplication::Instance().Game();
    gcPlayer* player = game ? game->CurrentPlayer() : nullptr;
    if (!pack || !player) return;
    const int32_t price = pack->properties.GetInt("price");
    // A balance equal to the price is enough: 50 coins buy a pack of 50 and leave 0.
    if (player->statistics.GetInt("money") < price) {
        if (manager) manager->Show(kNoMoney, false);
        return;
    }
    player->SubStat("money", price);
    // Both flags must change, since OnItemClicked enters only a pack that is open and not locked.
    pack->SetLocked(false);
    pack->SetOpen(true);
    pack->GetFirstLevel().SetOpen(true);
    if (ZAR::ZCWindow* screen = manager ? manager->FindWindow(window_names::kPacks) : nullptr)
        screen->Refresh();
    game->SaveGame();
}
