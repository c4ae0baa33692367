/*
 * Builds the process paths once and changes the working folder to Resources as part of that. The
 * starting folder must therefore still be current at the first GetPaths call, since root is
 * derived from it.
 */
#include "engine/resources/ZS_PATHS.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/core/ZS_ENGINE_CALLBACKS.h"
#include "engine/resources/DirectoryListing.h"

namespace ZAR {

namespace fs = std::filesystem;

namespace {

std::unique_ptr<ZS_PATHS>& PathsRecord() {
    static std::unique_ptr<ZS_PATHS> record;
    return record;
}

void ToForwardSlashes(std::string& text) {
    std::replace(text.begin(), text.end(), '\\', '/');
}

std::unique_ptr<ZS_PATHS> BuildPaths() {
    auto paths = std::make_unique<ZS_PATHS>();
    const std::string working = GetWorkingDirectory();
    // With a working folder of "C:\Game", root becomes "C:/Game/" and resources
    // "C:/Game/Resources/".
    paths->root = working + "/";
    paths->resources = working + "/Resources/";
    ToForwardSlashes(paths->root);
    ToForwardSlashes(paths->resources);
    std::error_code error;
    if (!fs::exists(paths->resources, error)) {
        MakeDirectories(paths->resources);
        RaiseSlot(kSlotResourcesNotice);
    }
    fs::current_path(paths->resources, error);
    paths->current = paths->resources;
    return paths;
}

}  // namespace

std::string GetWorkingDirectory() {
    std::error_code error;
    std::string working = fs::current_path(error).string();
    ToForwardSlashes(working);
    return working;
}

ZS_PATHS& GetPaths() {
    std::unique_ptr<ZS_PATHS>& record = PathsRecord();
    if (!record) record = BuildPaths();
    return *record;
}

bool IsPathInsideFolder(const std::string& relative) {
    std::string text = relative;
    ToForwardSlashes(text);
    if (text.empty() || text[0] == '/') return false;
    // Normalising first lets inner ".." steps cancel: "a/../b" becomes "b" and passes, while
    // "a/../../b" becomes "../b" and is refused.
    const fs::path normal = fs::path(text).lexically_normal();
    if (normal.empty() || normal.has_root_name() || normal.has_root_directory()) return false;
    return *normal.begin() != "..";
}

// The process stays in its current folder, so a test sets the folder it wants before calling
// GetPaths again.
void ResetPathsForTesting() {
    PathsRecord().reset();
}

}  // namespace ZAR
