#pragma once

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/core/ZCPropertyMap.h"

class ZCStoreItem;
using StoreItemList = std::vector<std::unique_ptr<ZCStoreItem>>;

// One item of the coin shop: "name" (the owned-count key in the profile), "price",
// "annotation" (a string-table key), "image", "value" (the owned count that buying it gives)
// and "endless"; nested items of the same form are its further tiers.
class ZCStoreItem : public ZAR::ZCPropertyMap {
public:
    explicit ZCStoreItem(const pugi::xml_node& element);
    ~ZCStoreItem() override = default;

    // One item per child element from the first "item" on; false for no element.
    static bool LoadList(StoreItemList& list, const pugi::xml_node& element);
    // Depth first in document order: the first item of that name that is endless or whose
    // "value" exceeds the owned count; none when every tier is used up.
    static const ZCStoreItem* Find(const StoreItemList& list, const std::string& name,
                                   int32_t ownedCount);

    const StoreItemList& Tiers() const { return tiers_; }

private:
    const ZCStoreItem* FindHere(const std::string& name, int32_t ownedCount) const;

    StoreItemList tiers_;
};
