#pragma once

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "game/shell/G_TROPHY.h"

namespace ZAR {
class gBroadcaster;
}

// The trophies of the trophies file, in file order. A report that achieves one fires the
// trophy event on the hub.
class ZCTrophyList {
public:
    explicit ZCTrophyList(ZAR::gBroadcaster* hub = nullptr) : hub_(hub) {}
    ZCTrophyList(const ZCTrophyList&) = delete;
    ZCTrophyList& operator=(const ZCTrophyList&) = delete;

    void SetHub(ZAR::gBroadcaster* hub) { hub_ = hub; }

    // The "trophies" element directly under the resource's document; false, nothing loaded,
    // when the resource or the element is missing.
    bool Load(const std::string& resourceName);
    // One trophy per child element; false for no element.
    bool LoadFromNode(const pugi::xml_node& element);

    ZAR::G_TROPHY* FindByName(const std::string& name) const;
    // The trophy of that name tests the report; when it becomes achieved the hub (if any) hears
    // of it and the answer is true.
    bool Check(const std::string& trophyName, const G_TROPHY_CONDITION& report);
    // Every achieved flag cleared, before a profile's reports are replayed.
    void ResetAchieved();

    const std::vector<std::unique_ptr<ZAR::G_TROPHY>>& Trophies() const { return trophies_; }

private:
    std::vector<std::unique_ptr<ZAR::G_TROPHY>> trophies_;
    ZAR::gBroadcaster* hub_ = nullptr;
};
