/*
 * Spreads advertising requests over the registered networks by means of two queues of ids. A
 * request uses up its id, so a queue drains over several triggers before it is filled again.
 * Networks are looked up both when queued and when asked, and the wrapper's answer is not
 * examined.
 */
#include "game/shell/AdTriggers.h"

#include <iostream>

#include "game/gameplay/ShuffleRandom.h"
#include "game/shell/ZCAdWrapperRegistry.h"
#include "game/shell/gcPlayer.h"

namespace {

constexpr int kPlatformWithIad = 2;

}  // namespace

void AdTriggers::AppendRegistered(std::vector<int32_t>& queue, int32_t networkId) const {
    if (registry_.Find(networkId)) queue.push_back(networkId);
}

void AdTriggers::RequestFromQueue(std::vector<int32_t>& queue, AdKind kind,
                                  const std::string& text) const {
    while (!queue.empty()) {
        // The lookup can fail, since ShowBanners queues kIad without checking it; such an id is
        // dropped and the next one tried.
        ZIAdWrapper* wrapper = registry_.Find(queue.back());
        queue.pop_back();
        if (wrapper) {
            wrapper->Request(kind, text);
            return;
        }
    }
}

void AdTriggers::ShowAd(const std::string& trigger, bool freeEdition) {
    if (!signedIn_) return;
    if (trigger == "start_game") {
        // Appends even to a queue that still holds ids and in any edition, so this network can be
        // queued more than once.
        AppendRegistered(adQueue_, ZCAdWrapperRegistry::kChartboost);
    } else if (freeEdition && adQueue_.empty()) {
        // With all three registered, one trigger uses one id and the next two use the others
        // before the queue is filled again, unless "start_game" adds to it.
        AppendRegistered(adQueue_, ZCAdWrapperRegistry::kChartboost);
        AppendRegistered(adQueue_, ZCAdWrapperRegistry::kAdmob);
        AppendRegistered(adQueue_, ZCAdWrapperRegistry::kIadFullScreen);
    }
    if (adQueue_.empty()) return;
    gameplay::ShuffleItems(adQueue_);
    RequestFromQueue(adQueue_, AdKind::kInterstitial, trigger);
}

void AdTriggers::ShowBanners(int platform) {
    HideBanners();
    if (bannerQueue_.empty()) {
        AppendRegistered(bannerQueue_, ZCAdWrapperRegistry::kAdmob);
        gameplay::ShuffleItems(bannerQueue_);
        // Added after the shuffle and at the back, where requests are taken from, so on this
        // platform kIad is asked first and kAdmob at the next call.
        if (platform == kPlatformWithIad) bannerQueue_.push_back(ZCAdWrapperRegistry::kIad);
    }
    RequestFromQueue(bannerQueue_, AdKind::kBanner, "");
}

void AdTriggers::HideBanners() {
    for (int32_t id : {ZCAdWrapperRegistry::kAdmob, ZCAdWrapperRegistry::kIad})
        if (ZIAdWrapper* wrapper = registry_.Find(id)) wrapper->Hide(AdKind::kBanner, "");
}

void AdTriggers::NotifyAdColony() {
    if (ZIAdWrapper* wrapper = registry_.Find(ZCAdWrapperRegistry::kAdcolony)) wrapper->Notify("");
}

bool AddAdReward(gcPlayer* player, int32_t amount) {
    if (!player) return false;
    if (amount < 1 || amount > kMaxAdReward) {
        std::cerr << "An advertisement's reward of " << amount << " coins is refused (1 to "
                  << kMaxAdReward << " are paid)\n";
        return false;
    }
    player->AddStat("money", amount);
    return true;
}
