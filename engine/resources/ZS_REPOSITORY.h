#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/resources/ZS_RESOURCE.h"

namespace ZAR {

using ResourceMap = std::unordered_map<std::string, std::unique_ptr<ZS_RESOURCE>>;

// One mounted folder or zip archive inside the Resources folder.
struct ZS_REPOSITORY {
    std::string name;  // relative to the Resources folder
    std::string archivePassword;
    ResourceMap resources;
    bool unloadMark = false;

    ZS_RESOURCE* Find(const std::string& entryName) const;
    bool AnyLoaded() const;
};

}  // namespace ZAR
