#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/resources/DirectoryListing.h"

// The names in a folder of the Resources folder (a path relative to it, "" for the folder
// itself), files or folders only, in listing order; none for a folder that is not there.
using ResourceLister =
    std::function<std::vector<std::string>(const std::string& folder, ZAR::ListMode mode)>;

// The sorted listing of the Resources folder on disk (the default lister).
std::vector<std::string> ListResourceFolder(const std::string& folder, ZAR::ListMode mode);
