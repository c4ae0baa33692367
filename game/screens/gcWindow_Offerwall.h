#pragma once

#include <cstdint>
#include <vector>

#include "engine/gui/ZCWindow.h"
#include "game/shell/ScreenInterfaces.h"

class ZCAdWrapperRegistry;

// The offer wall ("Offerwall"): opens an ad network's offer wall and claims the rewards that
// networks reported, most recent first. Every button closes it. Where no network offers
// anything (the desktop registers none) both buttons are off and the window says so.
class gcWindow_Offerwall : public ZAR::ZCWindow, public OfferwallQueue {
public:
    static constexpr const char* kType = "GG_WINDOW_OFFERWALL";
    static constexpr int32_t kOpenId = 2;
    static constexpr int32_t kClaimId = 3;
    static constexpr int32_t kEmptyId = 4;  // the label shown while nothing can be done
    static constexpr int32_t kOfferwallNetwork = 9;

    // The process's ad registry.
    gcWindow_Offerwall();
    ~gcWindow_Offerwall() override;

    // Appends the network and turns the claim button on.
    void QueueNetwork(int32_t networkId) override;
    // The claim button on exactly while a reward waits; the open button while the offer-wall
    // network is there.
    void OnShowBegin() override;
    // 2: the network's offer wall; 3: the newest reward claimed and taken off the queue; then,
    // for any button, the window hides.
    void OnButton(int32_t widgetId) override;

    const std::vector<int32_t>& Queue() const { return queue_; }
    void SetAdRegistry(ZCAdWrapperRegistry& registry) { registry_ = &registry; }

private:
    void ShowState();

    std::vector<int32_t> queue_;
    ZCAdWrapperRegistry* registry_;
};
