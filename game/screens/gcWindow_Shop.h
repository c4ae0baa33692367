#pragma once

#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <string>

#include "engine/gui/ZCPages.h"
#include "engine/gui/ZCWindow.h"
#include "engine/gui/ZIPagesDelegate.h"
#include "engine/scene/gListener.h"

namespace ZAR {
class ZCProperty;
class gBroadcaster;
}  // namespace ZAR
class gcPagesItem_Shop;

// The coin shop ("Shop"): a paged grid of store items, each bought with the player's coins.
// Showing it pauses a running level and closing it resumes the level (unless the pause menu
// is open beneath it). The items follow every change of the coins (hub event 28).
//
// The window owns its grid and lends it to its input bots; the grid leaves them before it is
// destroyed.
class gcWindow_Shop : public ZAR::ZCWindow,
                      public ZAR::ZIPagesDelegate,
                      public ZAR::gListener {
public:
    static constexpr const char* kType = "GG_WINDOW_SHOP";
    static constexpr int32_t kCloseId = 1;
    static constexpr int32_t kMoneyId = 2;
    static constexpr int32_t kOfferwallId = 9;

    // The grid, and event 28 on the application's event hub.
    gcWindow_Shop();
    ~gcWindow_Shop() override;

    // A child "gPages": its "file" names the grid's description, and the grid joins the input
    // bots.
    void OnLoadAttributes(const pugi::xml_node& element) override;
    // Pauses a running level, refreshes the items, fires event 25.
    void OnShowBegin() override;
    // Queues event 26.
    void OnShowEnd() override;
    // During a level: resumes it and queues event 27 unless the pause menu is open; the hint
    // refill can be bought again. The lives refill can be bought again in any case.
    void OnHideEnd() override;
    void Refresh() override;
    // 1 closes the shop, 9 shows the offer wall.
    void OnButton(int32_t widgetId) override;

    ZAR::ZCPagesItem* CreateItem(const pugi::xml_node& node, int32_t index) override;
    // Buys the item's tier for the current player when it may be bought: the owned count,
    // "gameplay::buy::<name>", what the game does not do for the name itself, the coins, the
    // save.
    void OnItemClicked(ZAR::ZCPagesItem* item) override;

    // The coins label and every item's tier and button; nothing without a current player.
    void RefreshItems();
    void OnStatisticChanged(std::string key, const ZAR::ZCProperty* property);

    ZAR::ZCPages& Pages() { return *pages_; }
    bool HasPagesInInputBots() const { return pagesLent_; }

private:
    void Buy(gcPagesItem_Shop& item);
    void ExecuteCommand(const std::string& command) const;
    bool IsLevelRunning() const;

    std::unique_ptr<ZAR::ZCPages> pages_;
    ZAR::gBroadcaster* hub_ = nullptr;
    bool pagesLent_ = false;
};
