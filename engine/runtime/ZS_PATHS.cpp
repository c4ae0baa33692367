/*
 * Locates the Resources folder and loads a resource's raw bytes from a loose file or a zip archive
 * under it. The path record is built on the first GetPaths call, which also moves the process's
 * current directory into Resources. LoadResource returns 1 on success and a negative code
 * otherwise, and hands the bytes over through SetBytes.
 */
#include "engine/runtime/ZS_PATHS.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/runtime/DirectoryListing.h"
#include "engine/runtime/ZC_PACKED_FILE.h"
#include "engine/runtime/ZS_ENGINE_CALLBACKS.h"
#include "engine/runtime/ZS_RESOURCE.h"
#include "engine/runtime/ZipArchive.h"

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
    // Read before current_path moves below, so root is the directory that holds Resources and not
    // Resources itself.
    const std::string working = GetWorkingDirectory();
    paths->root = working + "/";
    paths->resources = working + "/Resources/";
    ToForwardSlashes(paths->root);
    ToForwardSlashes(paths->resources);
    std::error_code error;
    if (!fs::exists(paths->resources, error)) {
        // The folder is made before the application is told, and the slot is raised only when the
        // folder was not found.
        MakeDirectories(paths->resources);
        RaiseSlot(kSlotResourcesNotice);
    }
    fs::current_path(paths->resources, error);
    paths->current = paths->resources;
    return paths;
}

int LoadFromArchive(const std::string& archivePath, ZS_RESOURCE& resource) {
    // An empty entry name counts as success with no bytes set, which is why GetXml and GetSound
    // test bytes as well as the result.
    if (resource.entryName.empty()) return 1;
    ZS_RESOURCE_BYTES bytes;
    const int result = ReadArchiveEntry(archivePath, resource.entryName, resource.archivePassword,
                                        &resource.archivePosition, bytes);
    if (result != 1) return result;
    resource.SetBytes(std::move(bytes.data), bytes.size);
    return 1;
}

// A folder file gets one zero byte after its data, and the zero byte is counted.
int LoadFromFolder(ZC_PACKED_FILE& file, ZS_RESOURCE& resource) {
    const size_t size = file.Size();
    std::unique_ptr<uint8_t[]> buffer(new uint8_t[size + 1]);
    if (!file.Read(buffer.get())) return -109;
    buffer[size] = 0;
    file.Close();
    // A 5-byte file thus gives size 6, while the same data from an archive gives size 5 with its
    // spare zero uncounted.
    resource.SetBytes(std::move(buffer), static_cast<uint32_t>(size + 1));
    return 1;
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

void ResetPathsForTesting() {
    PathsRecord().reset();
}

int ZS_PATHS::LoadResource(ZS_RESOURCE* resource) const {
    if (!resource) return -1;
    // With an empty container name this is the Resources folder itself, which already ends in a
    // slash; the test below avoids doubling it.
    const std::string containerPath = resources + resource->containerName;
    // An entry listed from a zip archive goes straight to it. Other reads are mostly folder
    // files: try the file first, and look at the container only when that fails.
    if (resource->archivePosition.known) return LoadFromArchive(containerPath, *resource);
    std::string filePath = containerPath;
    if (filePath.empty() || filePath.back() != '/') filePath += '/';
    filePath += resource->entryName;
    ZC_PACKED_FILE file;
    if (file.Open(filePath)) return LoadFromFolder(file, *resource);
    std::error_code error;
    const fs::file_status status = fs::status(containerPath, error);
    // The codes differ by cause: -1 for a container that is missing or cannot be examined, -108
    // for a folder without an openable file of that name.
    if (error || !fs::exists(status)) return -1;
    if (fs::is_directory(status)) return -108;
    // The container is a file here, so it is tried as an archive.
    return LoadFromArchive(containerPath, *resource);
}

}  // namespace ZAR
