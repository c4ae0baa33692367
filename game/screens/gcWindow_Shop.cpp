/*
 * Sells store items from a grid the window owns, and stops a running level while it is open. A
 * click leads to Buy, which checks the price, sets the owned count, runs the item's game command,
 * adds lives, takes the coins and saves. A change of the "money" statistic reaches
 * OnStatisticChanged through the event hub and refreshes the coins label and the cells, so Buy
 * does not refresh them itself. Closing the window clears the counts that are meant to last for
 * one visit.
 */
#include "game/screens/gcWindow_Shop.h"

#include <cstdio>

#include "engine/core/ZCPropertyMap.h"
#include "engine/gui/ZCWindowManager.h"
#include "engine/scene/gBroadcaster.h"
#include "game/gameplay/GameplayEvents.h"
#include "game/screens/ScreenApplication.h"
#include "game/screens/ScreenWidgets.h"
#include "game/screens/gcPagesItem_Shop.h"
#include "game/shell/WindowNames.h"
#include "game/shell/WindowTypes.h"
#include "game/shell/ZCStoreItem.h"
#include "game/shell/gcApplication.h"
#include "game/shell/gcGame.h"

namespace {

const WindowTypeRegistrar kShopType{gcWindow_Shop::kType, &MakeWindow<gcWindow_Shop>};

constexpr const char* kMoney = "money";
constexpr const char* kRefillHint = "refill_hint";
constexpr const char* kLifeRefill = "life_refill";
constexpr const char* kLife = "life";

// What buying an item gives that no command gives: every life back for a refill, and the
// lives a higher maximum makes room for (a raised maximum alone refills nothing).
void GiveLives(gcPlayer& player, const std::string& name, int32_t maximumBefore) {
    gcHealth& lives = player.health;
    if (name == kLifeRefill) {
        lives.RefillAll();
    } else if (name == kLife && lives.Maximum() > maximumBefore) {
        // Only the added room is filled: with 2 lives and a maximum raised from 5 to 6, the count
        // becomes 3, not 6.
        lives.count += lives.Maximum() - maximumBefore;
        lives.Update();
    }
}

// An owned count that a purchase raised for one visit only.
void ResetCount(gcPlayer* player, const char* item) {
    if (player && player->GetItemCount(item) > 0) player->SetItemCount(item, 0);
}

}  // namespace

gcWindow_Shop::gcWindow_Shop() : pages_(std::make_unique<ZAR::ZCPages>()) {
    pages_->SetDelegate(this);
    // The grid points at the window's placement, so its cells are positioned relative to the
    // window.
    pages_->transform.parent = &placement;
    // Without a runtime hub_ stays null, and each later use of it is skipped.
    if (gcRuntime* runtime = ScreenRuntime()) {
        hub_ = &runtime->eventHub;
        Subscribe<&gcWindow_Shop::OnStatisticChanged>(ZAR::gBroadcaster::kEventPropertyChanged,
                                                      this);
        hub_->AddListener(this);
    }
}

// The grid has to leave the input bots while it still exists, because the window would otherwise
// keep a pointer to a destroyed object; the reset therefore comes last.
gcWindow_Shop::~gcWindow_Shop() {
    if (hub_) hub_->RemoveListener(this);
    if (pagesLent_) RemoveInputBot(pages_.get());
    pagesLent_ = false;
    pages_.reset();
}

void gcWindow_Shop::OnLoadAttributes(const pugi::xml_node& element) {
    const pugi::xml_node description = element.child("gPages");
    if (!description) return;
    const pugi::xml_attribute file = description.attribute("file");
    if (!file) {
        std::fprintf(stderr, "window \"%s\": \"gPages\" names no \"file\"; the shop sells nothing\n",
                     name.c_str());
        return;
    }
    pages_->LoadFromResource(file.value());
    // The flag keeps a second load from adding the same grid twice and tells the destructor
    // whether there is anything to take out.
    if (!pagesLent_) AddBorrowedInputBot(pages_.get());
    pagesLent_ = true;
}

ZAR::ZCPagesItem* gcWindow_Shop::CreateItem(const pugi::xml_node& node, int32_t index) {
    const gcRuntime* runtime = ScreenRuntime();
    return new gcPagesItem_Shop(node, index, runtime ? &runtime->stringTable : nullptr);
}

void gcWindow_Shop::OnItemClicked(ZAR::ZCPagesItem* item) {
    if (auto* shopItem = dynamic_cast<gcPagesItem_Shop*>(item)) Buy(*shopItem);
}

void gcWindow_Shop::Buy(gcPagesItem_Shop& item) {
    gcGame* game = ScreenGame();
    gcPlayer* player = ScreenPlayer();
    const gcRuntime* runtime = ScreenRuntime();
    if (!game || !player || !runtime) return;
    // What is sold is the tier found for this player, so name, value and price are read from it
    // and not from the clicked cell.
    const ZCStoreItem* tier = FindStoreItemForPlayer(*runtime, item.ItemType());
    if (!tier) return;
    const int32_t price = tier->GetInt("price");
    if (player->statistics.GetInt(kMoney) < price || !item.CanBuy(true)) return;

    const std::string itemName = tier->GetString("name");
    const int32_t value = tier->GetInt("value");
    // Read before the count and the command can raise the maximum; GiveLives needs the old figure
    // to see the difference.
    const int32_t maximumBefore = player->health.Maximum();
    // A negative value leaves the owned count as it is; the command below still runs.
    if (value >= 0) player->SetItemCount(itemName, value);
    ExecuteCommand("gameplay::buy::" + itemName);
    GiveLives(*player, itemName, maximumBefore);
    // The coins go after the item is given, so a refresh set off by the change of money already
    // sees the new count, and the save after it holds both.
    player->SubStat(kMoney, price);
    game->SaveGame();
    // A second chance resumes the level; it stays paused behind the shop.
    if (IsLevelRunning() && IsShown() && !IsHiding()) ExecuteCommand("gameplay::pause");
}

void gcWindow_Shop::RefreshItems() {
    gcPlayer* player = ScreenPlayer();
    if (!player) return;
    SetLabelText(Root(), kMoneyId, player->statistics.GetString(kMoney));
    const int32_t money = player->statistics.GetInt(kMoney);
    for (ZAR::ZCPagesItem* item : pages_->Items()) {
        // The message comes before the price is read, so the coins are compared with the price the
        // cell has after its refresh.
        item->HandleMessage(ZAR::kMsgRefreshItem, 0.0f, 0.0f, 0.0f, nullptr);
        if (auto* shopItem = dynamic_cast<gcPagesItem_Shop*>(item))
            shopItem->UpdateEnabled(money >= shopItem->Price());
    }
}

void gcWindow_Shop::OnStatisticChanged(std::string key, const ZAR::ZCProperty*) {
    // Changes of other statistics are ignored, since the label and the buttons here depend on the
    // coins.
    if (key == kMoney) RefreshItems();
}

void gcWindow_Shop::OnShowBegin() {
    ExecuteCommand("gameplay::pause");
    RefreshItems();
    if (hub_) hub_->Fire(GEGame::kShopOpening, false);
}

void gcWindow_Shop::OnShowEnd() {
    if (hub_) hub_->Fire(GEGame::kShopOpened, true);
}

void gcWindow_Shop::OnHideEnd() {
    gcPlayer* player = ScreenPlayer();
    if (IsLevelRunning()) {
        if (!manager || !manager->FindActiveWindow(window_names::kPauseMenu)) {
            ExecuteCommand("gameplay::resume");
            if (hub_) hub_->Fire(GEGame::kShopClosed, true);
        }
        // Cleared during a level even when the pause menu keeps it paused.
        ResetCount(player, kRefillHint);
    }
    ResetCount(player, kLifeRefill);
}

void gcWindow_Shop::Refresh() {
    RefreshItems();
}

void gcWindow_Shop::OnButton(int32_t widgetId) {
    if (widgetId == kCloseId)
        Hide(false);
    else if (widgetId == kOfferwallId && manager)
        manager->Show(window_names::kOfferwall, false);
}

// Without a game the command is dropped silently.
void gcWindow_Shop::ExecuteCommand(const std::string& command) const {
    if (gcGame* game = ScreenGame()) game->ExecuteCommand(command);
}

bool gcWindow_Shop::IsLevelRunning() const {
    gcGame* game = ScreenGame();
    return game && game->Gameplay().IsRunning();
}
