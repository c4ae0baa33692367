/*
 * Joins the folder to the configured resources path and lists it with the pattern "*".
 */
#include "game/shell/ResourceListing.h"

#include "engine/resources/ZS_PATHS.h"

std::vector<std::string> ListResourceFolder(const std::string& folder, ZAR::ListMode mode) {
    std::vector<std::string> names;
    ZAR::ListDirectory(ZAR::GetPaths().resources + folder, mode, "*", names);
    return names;
}
