/*
 * Turns the ad file's elements into wrappers keyed by network id. Load reads each element into a
 * property map and hands it to Add, which resolves the name, asks the factory for a wrapper and
 * stores it once Init succeeds. With the default factory Init refuses, so the registry stays
 * empty.
 */
#include "game/shell/ZCAdWrapperRegistry.h"

#include <array>
#include <utility>

#include "game/shell/XmlSiblings.h"
#include "game/shell/ZCAdWrapperTest.h"

namespace {

struct NetworkName {
    const char* name;
    int32_t id;
};

// An id placed here must lie between kIad and kUnityAds, or Add turns it away.
constexpr std::array<NetworkName, 12> kNetworks = {{
    {"iad", ZCAdWrapperRegistry::kIad},
    {"iad_fs", ZCAdWrapperRegistry::kIadFullScreen},
    {"chartboost", ZCAdWrapperRegistry::kChartboost},
    {"adbuddiz", ZCAdWrapperRegistry::kAdbuddiz},
    {"adcolony", ZCAdWrapperRegistry::kAdcolony},
    {"gamehouse", ZCAdWrapperRegistry::kGamehouse},
    {"flurry", ZCAdWrapperRegistry::kFlurry},
    {"millennialmedia", ZCAdWrapperRegistry::kMillennialMedia},
    {"sponsorpay", ZCAdWrapperRegistry::kSponsorpay},
    {"tapjoy", ZCAdWrapperRegistry::kTapjoy},
    {"admob", ZCAdWrapperRegistry::kAdmob},
    {"unityads", ZCAdWrapperRegistry::kUnityAds},
}};

std::unique_ptr<ZIAdWrapper> DesktopWrapper(int32_t, ZCAdWrapperRegistry& owner) {
    return std::make_unique<ZCAdWrapperTest>(&owner);
}

}  // namespace

ZCAdWrapperRegistry& ZCAdWrapperRegistry::Instance() {
    static ZCAdWrapperRegistry registry;
    return registry;
}

ZCAdWrapperRegistry::ZCAdWrapperRegistry() : factory_(DesktopWrapper) {}

int32_t ZCAdWrapperRegistry::NetworkIdFromName(const std::string& name) {
    for (const NetworkName& network : kNetworks)
        if (name == network.name) return network.id;
    return kUnknownNetwork;
}

bool ZCAdWrapperRegistry::Load(const pugi::xml_node& adElement) {
    ForEachChildElement(adElement, [this](const pugi::xml_node& network) {
        ZAR::ZCPropertyMap settings;
        settings.LoadFromXml(network);
        // The result is ignored, so a refused network does not stop those after it.
        Add(settings);
    });
    return true;
}

bool ZCAdWrapperRegistry::Add(const ZAR::ZCPropertyMap& settings) {
    const int32_t id = NetworkIdFromName(settings.GetString("name"));
    // kUnknownNetwork is 13, outside 0 to 11, so unknown names end here. For a repeated network
    // the wrapper already stored stays, and the factory is not called.
    if (id < kIad || id > kUnityAds || wrappers_.count(id)) return false;
    std::unique_ptr<ZIAdWrapper> wrapper = factory_(id, *this);
    // A refused wrapper is destroyed on return and its id stays free, so a later entry may try
    // again.
    if (!wrapper || !wrapper->Init(settings)) return false;
    wrappers_.emplace(id, std::move(wrapper));
    return true;
}

ZIAdWrapper* ZCAdWrapperRegistry::Find(int32_t networkId) const {
    const auto found = wrappers_.find(networkId);
    return found == wrappers_.end() ? nullptr : found->second.get();
}

void ZCAdWrapperRegistry::SetWrapperFactory(WrapperFactory factory) {
    // Calling an empty function would throw in Add, hence the fallback. Wrappers already stored
    // are kept.
    factory_ = factory ? std::move(factory) : WrapperFactory(DesktopWrapper);
}
