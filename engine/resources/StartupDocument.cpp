/*
 * Checks a relative path, turns it into a full one and hands it to the desktop or to a test
 * opener. The path checks come first, so a refused path never reaches an opener.
 */
#include "engine/resources/StartupDocument.h"

#include <filesystem>
#include <iostream>
#include <system_error>

#include "engine/platform/PlatformDocument.h"
#include "engine/resources/ZS_PATHS.h"
#include "engine/text/TextUtils.h"

namespace ZAR {

namespace {

std::function<bool(const std::string&)>& Opener() {
    static std::function<bool(const std::string&)> opener;
    return opener;
}

bool Refuse(const std::string& relative, const char* why) {
    std::cerr << "document \"" << relative << "\" not opened: " << why << '\n';
    return false;
}

}  // namespace

bool OpenStartupDocument(const std::string& relative) {
    if (!IsPathInsideFolder(relative)) return Refuse(relative, "it lies outside the game's folder");
    std::string inside = relative;
    // Backslashes go first, since on Linux lexically_normal takes only "/" as a separator. The
    // root is joined on as it stands, so it has to end in one.
    ReplaceBackslashes(inside);
    // The handler gets the path as it was checked: normalised.
    const std::string path =
        GetPaths().root + std::filesystem::path(inside).lexically_normal().generic_string();
    std::error_code error;
    // A folder, or a path that cannot be examined, is refused here too.
    if (!std::filesystem::is_regular_file(path, error)) return Refuse(relative, "no such file");
    const bool opened = Opener() ? Opener()(path) : PlatformOpenDocument(path);
    if (!opened) return Refuse(relative, "xdg-open could not be started");
    return true;
}

void SetDocumentOpenerForTesting(std::function<bool(const std::string& path)> opener) {
    Opener() = std::move(opener);
}

}  // namespace ZAR
