#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/shell/AdKind.h"

class ZCAdWrapperRegistry;
class gcPlayer;

// The game's side of advertising: the trigger points ask one registered network, drawn at
// random from a queue, for an interstitial, and the banner queue does the same for banners.
// With an empty registry (the desktop) nothing is ever asked. Main thread only.
class AdTriggers {
public:
    explicit AdTriggers(ZCAdWrapperRegistry& registry) : registry_(registry) {}

    // Nothing before the game-center sign-in. "start_game" queues network 3 (when registered);
    // any other trigger, in a "free" edition whose queue is empty, queues 3, 2 and 1 (those
    // registered). Then one network of the queue gets the request and leaves the queue.
    void ShowAd(const std::string& trigger, bool freeEdition);
    // Hides the banners; an empty banner queue takes network 2 (when registered), shuffled, and
    // on platform 2 network 0; then one network of it is asked for a banner.
    void ShowBanners(int platform);
    // Networks 2 and 0 hide their banners (those registered).
    void HideBanners();
    // Network 5 hears an empty notice (when registered).
    void NotifyAdColony();

    void SetSignedIn(bool signedIn) { signedIn_ = signedIn; }
    bool SignedIn() const { return signedIn_; }
    const std::vector<int32_t>& AdQueue() const { return adQueue_; }
    const std::vector<int32_t>& BannerQueue() const { return bannerQueue_; }

private:
    void AppendRegistered(std::vector<int32_t>& queue, int32_t networkId) const;
    // From the back: unregistered ids are dropped; the first registered one gets the request
    // and is dropped too.
    void RequestFromQueue(std::vector<int32_t>& queue, AdKind kind, const std::string& text) const;

    ZCAdWrapperRegistry& registry_;
    std::vector<int32_t> adQueue_;
    std::vector<int32_t> bannerQueue_;
    bool signedIn_ = false;
};

// The most coins one advertisement may pay.
constexpr int32_t kMaxAdReward = 1000;

// An ad network's reward goes to the player's "money": only an amount from 1 to kMaxAdReward,
// anything else is refused with a line on stderr. False without a player. True when paid; the
// caller then saves.
bool AddAdReward(gcPlayer* player, int32_t amount);
