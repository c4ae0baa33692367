/*
 * Finds a mounted container's resource by exact entry name, leaving ownership with the map, and
 * reports whether any is loaded.
 */
#include "engine/resources/ZS_REPOSITORY.h"

namespace ZAR {

ZS_RESOURCE* ZS_REPOSITORY::Find(const std::string& entryName) const {
    const auto it = resources.find(entryName);
    return it == resources.end() ? nullptr : it->second.get();
}

bool ZS_REPOSITORY::AnyLoaded() const {
    for (const auto& [entryName, resource] : resources) {
        if (resource->loaded) return true;
    }
    return false;
}

}  // namespace ZAR
