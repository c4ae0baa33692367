#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>

#include "engine/core/ZCPropertyMap.h"
#include "game/shell/ZIAdWrapper.h"

class ZIAdDelegate;

// The ad networks' wrappers by network id. A network listed in the ad file gets a wrapper,
// which is kept only when it accepts the network's settings.
class ZCAdWrapperRegistry {
public:
    // Network ids.
    static constexpr int32_t kIad = 0;
    static constexpr int32_t kIadFullScreen = 1;
    static constexpr int32_t kAdmob = 2;
    static constexpr int32_t kChartboost = 3;
    static constexpr int32_t kAdbuddiz = 4;
    static constexpr int32_t kAdcolony = 5;
    static constexpr int32_t kGamehouse = 6;
    static constexpr int32_t kFlurry = 7;
    static constexpr int32_t kMillennialMedia = 8;
    static constexpr int32_t kSponsorpay = 9;
    static constexpr int32_t kTapjoy = 10;
    static constexpr int32_t kUnityAds = 11;
    static constexpr int32_t kUnknownNetwork = 13;

    // Makes the wrapper for a known network id. The desktop's makes ZCAdWrapperTest.
    using WrapperFactory =
        std::function<std::unique_ptr<ZIAdWrapper>(int32_t networkId, ZCAdWrapperRegistry& owner)>;

    // Built on first use; lives until the process ends.
    static ZCAdWrapperRegistry& Instance();

    ZCAdWrapperRegistry();
    ZCAdWrapperRegistry(const ZCAdWrapperRegistry&) = delete;
    ZCAdWrapperRegistry& operator=(const ZCAdWrapperRegistry&) = delete;

    // Names compared exactly; any other text is kUnknownNetwork.
    static int32_t NetworkIdFromName(const std::string& name);

    // Every child element of the ad file's element "ad" is one network's property list, added
    // in order. True.
    bool Load(const pugi::xml_node& adElement);
    // The network named by "name": false for an unknown name, a network already registered,
    // or a wrapper that refuses the settings.
    bool Add(const ZAR::ZCPropertyMap& settings);
    // The registered wrapper, or none.
    ZIAdWrapper* Find(int32_t networkId) const;
    size_t Count() const { return wrappers_.size(); }

    void SetDelegate(ZIAdDelegate* delegate) { delegate_ = delegate; }
    ZIAdDelegate* Delegate() const { return delegate_; }
    // A platform with real networks gives its own; an empty function restores the desktop's.
    void SetWrapperFactory(WrapperFactory factory);

private:
    std::map<int32_t, std::unique_ptr<ZIAdWrapper>> wrappers_;
    ZIAdDelegate* delegate_ = nullptr;
    WrapperFactory factory_;
};
