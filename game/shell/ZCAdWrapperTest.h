/*
 * A wrapper that does nothing when called. Because Init returns false, the registry's Add destroys
 * it straight away instead of storing it.
 */
#pragma once

#include "game/shell/ZIAdWrapper.h"

class ZCAdWrapperRegistry;

// The desktop's wrapper: it accepts no network, so no advertisement is ever requested.
class ZCAdWrapperTest : public ZIAdWrapper {
public:
    explicit ZCAdWrapperTest(ZCAdWrapperRegistry* registry) : registry_(registry) {}

    bool Init(const ZAR::ZCPropertyMap&) override { return false; }
    void ShowOfferwall() override {}
    void Request(AdKind, const std::string&) override {}
    void Show(AdKind, const std::string&) override {}
    void Hide(AdKind, const std::string&) override {}
    void AfterAd() override {}
    void Notify(const std::string&) override {}
    void ClaimOffer(const std::string&) override {}

    ZCAdWrapperRegistry* Registry() const { return registry_; }

private:
    // Not owned; DesktopWrapper passes the registry that asked for the wrapper.
    ZCAdWrapperRegistry* registry_;
};
