/*
 * Builds a tree of shop items from XML and searches it for the next one to buy. The constructor
 * and LoadList call each other down the nesting, and Find and FindHere walk it the same way.
 */
#include "game/shell/ZCStoreItem.h"

#include "game/shell/XmlSiblings.h"

ZCStoreItem::ZCStoreItem(const pugi::xml_node& element) {
    for (const char* key : {"name", "price", "annotation", "image", "value"})
        SetString(key, element.attribute(key).as_string());
    SetBool("endless", element.attribute("endless").as_bool());
    LoadList(tiers_, element);
}

bool ZCStoreItem::LoadList(StoreItemList& list, const pugi::xml_node& element) {
    if (!element) return false;
    ForEachFromFirst(element, "item", [&](const pugi::xml_node& item) {
        list.push_back(std::make_unique<ZCStoreItem>(item));
    });
    return true;
}

const ZCStoreItem* ZCStoreItem::FindHere(const std::string& name, int32_t ownedCount) const {
    // With "value" 3, an owned count of 2 matches, while 3 does not and the search goes on into
    // the tiers.
    if (GetString("name") == name && (GetBool("endless") || GetInt("value") > ownedCount))
        return this;
    return Find(tiers_, name, ownedCount);
}

const ZCStoreItem* ZCStoreItem::Find(const StoreItemList& list, const std::string& name,
                                     int32_t ownedCount) {
    for (const auto& item : list)
        if (const ZCStoreItem* found = item->FindHere(name, ownedCount)) return found;
    return nullptr;
}
