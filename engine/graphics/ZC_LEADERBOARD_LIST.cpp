/*
 * Fills a map of names to ids from the child elements of an XML document, and keeps a reference to
 * that document until the next Load or destruction.
 */
#include "engine/graphics/ZC_LEADERBOARD_LIST.h"

#include <pugixml.hpp>

#include "engine/core/FatalLoadError.h"
#include "engine/graphics/SceneResources.h"

namespace ZAR {

ZC_LEADERBOARD_LIST::~ZC_LEADERBOARD_LIST() {
    ReleaseSceneXml(document_);
}

int ZC_LEADERBOARD_LIST::Load(const std::string& resourceName) {
    pugi::xml_document* document = AcquireSceneXml(resourceName);
    if (!document) FatalLoadError(resourceName);
    // The old document is released only once the new one is held, so loading the same resource
    // again keeps its count above 0 throughout.
    ReleaseSceneXml(document_);
    document_ = document;
    for (pugi::xml_node entry : document->document_element().children()) {
        if (entry.type() != pugi::node_element) continue;
        pugi::xml_attribute name = entry.attribute("name");
        pugi::xml_attribute id = entry.attribute("leaderboard_id");
        if (!name || !id) continue;
        boards_.emplace(name.as_string(), id.as_string());
    }
    return 1;
}

std::string ZC_LEADERBOARD_LIST::FindId(const std::string& name) const {
    auto it = boards_.find(name);
    return it == boards_.end() ? std::string() : it->second;
}

}  // namespace ZAR
