/*
 * Keeps a stack of networks with rewards to claim and reaches their wrappers through the ad
 * registry. Queueing and showing both refresh the buttons, and a button press acts on at most one
 * network before the window hides.
 */
#include "game/screens/gcWindow_Offerwall.h"

#include "game/screens/ScreenWidgets.h"
#include "game/shell/WindowTypes.h"
#include "game/shell/ZCAdWrapperRegistry.h"

namespace {

const WindowTypeRegistrar kOfferwallType{gcWindow_Offerwall::kType,
                                         &MakeWindow<gcWindow_Offerwall>};

}  // namespace

gcWindow_Offerwall::gcWindow_Offerwall() : registry_(&ZCAdWrapperRegistry::Instance()) {}

gcWindow_Offerwall::~gcWindow_Offerwall() = default;

void gcWindow_Offerwall::QueueNetwork(int32_t networkId) {
    queue_.push_back(networkId);
    SetWidgetEnabled(Root(), kClaimId, true);
    ShowState();
}

void gcWindow_Offerwall::OnShowBegin() {
    SetWidgetEnabled(Root(), kClaimId, !queue_.empty());
    ShowState();
}

void gcWindow_Offerwall::ShowState() {
    const bool canOpen = registry_->Find(kOfferwallNetwork) != nullptr;
    SetWidgetEnabled(Root(), kOpenId, canOpen);
    // The empty label needs both conditions: a waiting reward keeps it hidden even when no offer
    // wall can be opened.
    if (ZAR::ZC_GUI_OBJECT* root = Root())
        if (ZAR::ZC_GUI_OBJECT* empty = root->FindById(kEmptyId))
            empty->SetVisible(!canOpen && queue_.empty());
}

void gcWindow_Offerwall::OnButton(int32_t widgetId) {
    if (widgetId == kOpenId) {
        if (ZIAdWrapper* wrapper = registry_->Find(kOfferwallNetwork)) wrapper->ShowOfferwall();
    } else if (widgetId == kClaimId && !queue_.empty()) {
        // With networks 3 and then 7 queued, this press claims 7, and 3 waits for the next
        // showing.
        const int32_t network = queue_.back();
        if (ZIAdWrapper* wrapper = registry_->Find(network)) wrapper->ClaimOffer("");
        queue_.pop_back();
    }
    Hide(false);
}
