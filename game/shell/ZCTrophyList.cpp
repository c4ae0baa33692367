/*
 * Loads trophies from XML and passes reports to them by name. Check looks the trophy up, lets it
 * judge the report and fires the hub event on success.
 */
#include "game/shell/ZCTrophyList.h"

#include "engine/graphics/SceneResources.h"
#include "engine/scene/gBroadcaster.h"
#include "game/shell/XmlSiblings.h"

bool ZCTrophyList::Load(const std::string& resourceName) {
    pugi::xml_document* document = ZAR::AcquireSceneXml(resourceName);
    if (!document) return false;
    const bool loaded = LoadFromNode(document->child("trophies"));
    ZAR::ReleaseSceneXml(document);
    return loaded;
}

bool ZCTrophyList::LoadFromNode(const pugi::xml_node& element) {
    if (!element) return false;
    ForEachChildElement(element, [&](const pugi::xml_node& trophy) {
        // Appends, so a second load adds to the trophies already held.
        trophies_.push_back(std::make_unique<ZAR::G_TROPHY>(trophy));
    });
    return true;
}

ZAR::G_TROPHY* ZCTrophyList::FindByName(const std::string& name) const {
    // With duplicate names the earliest in the file wins.
    for (const auto& trophy : trophies_)
        if (trophy->name == name) return trophy.get();
    return nullptr;
}

bool ZCTrophyList::Check(const std::string& trophyName, const G_TROPHY_CONDITION& report) {
    ZAR::G_TROPHY* trophy = FindByName(trophyName);
    if (!trophy || !trophy->Test(report)) return false;
    // The hub is optional: without one the trophy is still achieved and Check still answers true.
    if (hub_) hub_->FireTrophy(trophy);
    return true;
}

void ZCTrophyList::ResetAchieved() {
    for (const auto& trophy : trophies_) trophy->achieved = false;
}
