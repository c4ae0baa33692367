/*
 * Maps entry names to resources from the main folder and from mounted folders or zip archives.
 * Mounting creates the entries through NewResource. Holders count references on an entry,
 * ReleaseLoadedObject counts them down, and CollectResourceGarbage is the step that calls Release.
 * So the order is release, collect, unmount: a container with loaded resources refuses to go,
 * while loaded entries of the main folder are marked and go in a later collection. The free
 * functions at the end forward to g_Repository.
 */
#include "engine/resources/ZC_RESOURCE_REPOSITORY.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Instances.h"
#include "engine/core/ZS_ENGINE_CALLBACKS.h"
#include "engine/resources/DirectoryListing.h"
#include "engine/resources/TextureFactory.h"
#include "engine/resources/ZS_PATHS.h"
#include "engine/resources/ZipArchive.h"
#include "engine/text/TextUtils.h"

namespace ZAR {

namespace fs = std::filesystem;

// Resources are destroyed while the archives are still open.
ZC_RESOURCE_REPOSITORY::~ZC_RESOURCE_REPOSITORY() {
    repositories_.clear();
    main_.clear();
    CloseArchives();
}

// The password is the one set at this moment. The factories pointer leads into this object, so a
// resource must not outlive the repository.
std::unique_ptr<ZS_RESOURCE> ZC_RESOURCE_REPOSITORY::NewResource(const std::string& entryName,
                                                                 const std::string& containerName) {
    std::unique_ptr<ZS_RESOURCE> resource = CreateResource(entryName);
    resource->containerName = containerName;
    resource->archivePassword = archivePassword_;
    resource->factories = &factories_;
    return resource;
}

int ZC_RESOURCE_REPOSITORY::MountRepository(const char* name) {
    if (!name) return -1;
    if (*name == '\0') return LoadMain();
    return LoadRepository(name);
}

bool ZC_RESOURCE_REPOSITORY::UnmountRepository(const char* name) {
    if (!name) return true;
    if (*name == '\0') return UnloadMain();
    return UnloadRepository(name);
}

// Returns 0 when the folder lists no files. A name that a mounted container already has gets no
// main entry, as Find looks through the containers too.
int ZC_RESOURCE_REPOSITORY::LoadMain() {
    std::vector<std::string> names;
    ListDirectory(GetPaths().resources, kListFiles, "*", names);
    if (names.empty()) return 0;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        // An entry still held since an unmount is mounted again, so it is no longer to go.
        const auto held = main_.find(*it);
        if (held != main_.end()) {
            held->second->unloadMark = false;
        } else if (!Find(*it)) {
            main_[*it] = NewResource(*it, "");
        }
    }
    if (main_.empty()) g_EngineMessage = "Main repository is empty";
    RaiseSlot(kSlotResourcesNotice);
    return 1;
}

// Entries without loaded data go at once; loaded ones can still be found, under their mark, until
// CollectResourceGarbage removes them. True means nothing was left.
bool ZC_RESOURCE_REPOSITORY::UnloadMain() {
    for (auto it = main_.begin(); it != main_.end();) {
        it->second->unloadMark = true;
        if (it->second->loaded) {
            ++it;
        } else {
            it = main_.erase(it);
        }
    }
    return main_.empty();
}

// Returns -1 when nothing exists at the path, else 1, even for a file that is no zip archive;
// LoadRepository treats the empty list as a failure.
int ZC_RESOURCE_REPOSITORY::ListRepository(const std::string& name,
                                           std::vector<ArchiveEntry>& entries) const {
    const std::string path = GetPaths().resources + name;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error || !fs::exists(status)) return -1;
    if (fs::is_directory(status)) {
        std::vector<std::string> names;
        ListDirectory(path, kListFiles, "*", names);
        for (std::string& entryName : names) entries.push_back({std::move(entryName), {}});
    } else if (SniffFileKind(path) == kZipArchiveKind) {
        ListArchiveEntries(path, entries);
    }
    return 1;
}

int ZC_RESOURCE_REPOSITORY::LoadRepository(const std::string& name) {
    std::vector<ArchiveEntry> entries;
    if (ListRepository(name, entries) != 1 || entries.empty()) return -1;
    ZS_REPOSITORY* repository = FindRepository(name);
    // The same number of entries is taken as already mounted: 3 held and 3 listed gives -110,
    // while 3 held and 5 listed goes on to add the new names.
    if (repository && repository->resources.size() == entries.size()) return -110;
    if (!repository) {
        auto added = std::make_unique<ZS_REPOSITORY>();
        added->name = name;
        added->archivePassword = archivePassword_;
        repository = added.get();
        repositories_.push_back(std::move(added));
    }
    // Only new names are added: an entry already mounted may be held by a user. The first of
    // two entries with one name wins.
    for (ArchiveEntry& entry : entries) {
        if (repository->Find(entry.name)) continue;
        std::unique_ptr<ZS_RESOURCE> resource = NewResource(entry.name, name);
        resource->archivePosition = entry.position;
        repository->resources.emplace(entry.name, std::move(resource));
    }
    return 1;
}

// False while a resource of the container is loaded, which leaves it mounted. An unknown name
// counts as unmounted and gives true.
bool ZC_RESOURCE_REPOSITORY::UnloadRepository(const std::string& name) {
    for (auto it = repositories_.begin(); it != repositories_.end(); ++it) {
        if ((*it)->name != name) continue;
        if ((*it)->AnyLoaded()) return false;
        repositories_.erase(it);
        CloseArchive(GetPaths().resources + name);
        return true;
    }
    return true;
}

// The main folder wins, then the container mounted first.
ZS_RESOURCE* ZC_RESOURCE_REPOSITORY::Find(const std::string& name) const {
    const auto it = main_.find(name);
    if (it != main_.end()) return it->second.get();
    for (const auto& repository : repositories_) {
        if (ZS_RESOURCE* resource = repository->Find(name)) return resource;
    }
    return nullptr;
}

// One piece is searched everywhere; in "pack a.png" the first piece names the container and the
// search stays there. If no container has that name, the whole text is tried as an entry name with
// a space in it.
ZS_RESOURCE* ZC_RESOURCE_REPOSITORY::FindQualified(const std::string& name) const {
    const std::vector<std::string> pieces = SplitString(name, ' ', true);
    if (pieces.empty() || pieces.size() > 2) return nullptr;
    if (pieces.size() == 1) return Find(pieces[0]);
    if (const ZS_REPOSITORY* repository = FindRepository(pieces[0])) {
        return repository->Find(pieces[1]);
    }
    return Find(name);
}

ZS_RESOURCE* ZC_RESOURCE_REPOSITORY::FindByObject(const void* object) const {
    // Null would match an entry whose data is null.
    if (!object) return nullptr;
    for (const auto& [entryName, resource] : main_) {
        if (resource->data == object) return resource.get();
    }
    for (const auto& repository : repositories_) {
        for (const auto& [entryName, resource] : repository->resources) {
            if (resource->data == object) return resource.get();
        }
    }
    return nullptr;
}

ZS_REPOSITORY* ZC_RESOURCE_REPOSITORY::FindRepository(const std::string& name) const {
    for (const auto& repository : repositories_) {
        if (repository->name == name) return repository.get();
    }
    return nullptr;
}

// Frees nothing itself. With two holders the first release returns false and the second true; the
// data waits for CollectResourceGarbage.
bool ZC_RESOURCE_REPOSITORY::ReleaseLoadedObject(const void* object) {
    ZS_RESOURCE* resource = FindByObject(object);
    if (!resource) return false;
    // A release nobody took stops at 0, so a later holder's count still keeps it.
    if (resource->referenceCount > 0) --resource->referenceCount;
    return resource->referenceCount < 1;
}

bool ZC_RESOURCE_REPOSITORY::ReleaseLoadedTexture(ZS_TEXTURE* texture) {
    // Images that do not decode share the default texture, so the pointer does not tell which
    // entry is meant.
    if (factories_.textures && texture == factories_.textures->DefaultTexture()) return false;
    return ReleaseLoadedObject(texture);
}

// The result counts entries whose reference count is below 1, whatever Release did with them, so
// it is not the number freed. A marked main entry is erased once its Release returns true.
int ZC_RESOURCE_REPOSITORY::CollectResourceGarbage() {
    int unreferenced = 0;
    for (const auto& repository : repositories_) {
        for (const auto& [entryName, resource] : repository->resources) {
            if (resource->referenceCount < 1) ++unreferenced;
            resource->Release();
        }
    }
    for (auto it = main_.begin(); it != main_.end();) {
        ZS_RESOURCE& resource = *it->second;
        if (resource.referenceCount < 1) ++unreferenced;
        if (resource.Release() && resource.unloadMark) {
            it = main_.erase(it);
        } else {
            ++it;
        }
    }
    return unreferenced;
}

// Without an engine repository mounting fails with -1, while unmounting succeeds, as there is
// nothing to unmount.
int MountRepository(const char* name) {
    return g_Repository ? g_Repository->MountRepository(name) : -1;
}

bool UnmountRepository(const char* name) {
    return g_Repository ? g_Repository->UnmountRepository(name) : true;
}

bool ReleaseLoadedObject(const void* object) {
    return g_Repository && g_Repository->ReleaseLoadedObject(object);
}

bool ReleaseResourceRef(const void* object) {
    return ReleaseLoadedObject(object);
}

bool ReleaseLoadedTexture(ZS_TEXTURE* texture) {
    return g_Repository && g_Repository->ReleaseLoadedTexture(texture);
}

int CollectResourceGarbage() {
    return g_Repository ? g_Repository->CollectResourceGarbage() : 0;
}

const ResourceFactories* EngineResourceFactories() {
    return g_Repository ? &g_Repository->Factories() : nullptr;
}

}  // namespace ZAR
