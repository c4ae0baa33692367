#pragma once

#include <cstdint>
#include <pugixml.hpp>
#include <string>

#include "engine/gui/ZCPagesItem.h"

namespace ZAR {
class ZC_STRING_TABLE;
}
class gcPlayer;

// What a shop item's buy button depends on besides the item and the coins.
struct ShopConditions {
    bool levelRunning = false;
    // The level's hints are used up and the player starts levels with some.
    bool canRefillHints = false;
    // Lives below the maximum with a loss still coming back.
    bool livesRefilling = false;
};

// Whether an item may be bought: enough coins (`allowed`) and a tier left; a gameplay-only
// item only during a level; "refill_hint" only when the hints may be refilled; "life_refill"
// only while lives are refilling (with every life there it would give nothing).
bool IsShopItemBuyable(const std::string& type, bool allowed, bool available, bool gameplayOnly,
                       const ShopConditions& conditions);

// The conditions now: the level, the hints and the player's lives (brought up to date).
ShopConditions CurrentShopConditions(gcPlayer& player);

// One cell of the shop's grid: the tier of a store item the current player can still buy,
// with its title, annotation, picture and price, and a buy button that is live only when
// the purchase is allowed. An item without a tier left shows its defaults and the
// sold-out widget in place of the button.
class gcPagesItem_Shop : public ZAR::ZCPagesItem {
public:
    // Widget ids of an item's GUI.
    static constexpr int32_t kBuyId = 1;
    static constexpr int32_t kTitleId = 2;
    static constexpr int32_t kAnnotationId = 3;
    static constexpr int32_t kPriceId = 4;
    static constexpr int32_t kPictureId = 5;
    static constexpr int32_t kSoldOutId = 6;

    // The grid item; "type" (the store item's name) and "gameplayonly"; the defaults from
    // the GUI's annotation and picture; then ReadTier.
    gcPagesItem_Shop(const pugi::xml_node& node, int32_t index,
                     const ZAR::ZC_STRING_TABLE* strings);
    ~gcPagesItem_Shop() override;

    // Reads the tier the current player can buy and shows it. (Not the grid's per-frame
    // Update, which an item of the shop leaves as it is.)
    void ReadTier();
    // The buy button's state: live when IsShopItemBuyable holds. Nothing without a GUI or a
    // current player.
    void UpdateEnabled(bool allowed);
    // The same test for the current player; false without one.
    bool CanBuy(bool allowed) const;

    // ReadTier, and the resources again when loaded (the picture may have changed).
    void Refresh() override;
    void Activate() override;
    void Deactivate() override;
    // The release reaches the GUI; a hit only when the buy button reports.
    int32_t HitTest(int32_t button) override;

    const std::string& ItemType() const { return type_; }
    int32_t Price() const { return price_; }
    const std::string& PriceText() const { return priceText_; }
    const std::wstring& Annotation() const { return annotation_; }
    const std::string& Image() const { return image_; }
    bool IsLoaded() const { return loaded_; }
    bool IsGameplayOnly() const { return gameplayOnly_; }
    bool IsAvailable() const { return available_; }

private:
    void ShowTexts();

    const ZAR::ZC_STRING_TABLE* strings_;
    std::wstring defaultAnnotation_;
    std::string defaultImage_;
    std::string type_;
    int32_t price_ = 0;
    std::string priceText_;
    std::wstring annotation_;
    std::string image_;
    bool loaded_ = false;
    bool gameplayOnly_ = false;
    bool available_ = true;
};
