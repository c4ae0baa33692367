#pragma once

#include <string>

#include "engine/core/ZCPropertyMap.h"
#include "game/shell/AdKind.h"

// One ad network as the game reaches it.
class ZIAdWrapper {
public:
    virtual ~ZIAdWrapper() = default;
    // The network's settings from the ad file; false refuses them and the network is not used.
    virtual bool Init(const ZAR::ZCPropertyMap& settings) = 0;
    virtual void ShowOfferwall() = 0;
    virtual void Request(AdKind kind, const std::string& text) = 0;
    virtual void Show(AdKind kind, const std::string& text) = 0;
    virtual void Hide(AdKind kind, const std::string& text) = 0;
    virtual void AfterAd() = 0;
    virtual void Notify(const std::string& text) = 0;
    virtual void ClaimOffer(const std::string& text) = 0;
};
