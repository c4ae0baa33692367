#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/screens/PackGridScreen.h"

// The pack screen ("Packs"): the regular packs as a paged grid. A cell shows whether its pack
// is open, its stars against the most it can hold or the stars that open it, and the marker
// on the pack to play next. An open pack is entered; a closed one answers with a message; in
// editions without "free" a locked pack offers itself for coins.
class gcWindow_Pack : public PackGridScreen {
public:
    static constexpr const char* kType = "TWindow_Pack";
    static constexpr const char* kClosedMessage = "confirm_pack_is_close";
    static constexpr const char* kBuyQuestion = "confirm_pack_buy";
    static constexpr const char* kNoMoney = "confirm_pack_buy_dont_have_money";

    // Stores Create in the window factory under kType.
    static void Register();
    static std::unique_ptr<ZAR::ZCWindow> Create();

    gcWindow_Pack();

    // The title window, then the cells.
    void OnShowBegin() override;
    void Refresh() override;
    void OnItemClicked(ZAR::ZCPagesItem* cell) override;

    // Each pack's cell from its state: open or closed, the marker of the pack to play next,
    // "earned/possible" stars when open, the stars it needs when not.
    void RefreshItems();
    // The purchase confirmation's answer: 1 buys the pack last clicked when the current
    // player has its price in coins (else says there are too few), 0 opens the offer wall
    // when there is one, anything else does nothing.
    void BuyWithMoney(int32_t result);

    const std::string& PackName() const { return packName_; }

private:
    std::string packName_;
};
