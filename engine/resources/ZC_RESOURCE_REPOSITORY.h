#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/resources/ZS_REPOSITORY.h"
#include "engine/resources/ZS_RESOURCE.h"

namespace ZAR {

class TextureFactory;
class SoundFactory;

// The resource manager: the files of the Resources folder (the main map) and of every mounted
// folder or zip archive, found by name, loaded on first use and shared by reference count.
// Not locked: one thread at a time uses it.
class ZC_RESOURCE_REPOSITORY {
public:
    static constexpr const char* kDefaultArchivePassword = "PlenquistByDovrant";

    ZC_RESOURCE_REPOSITORY() = default;
    ~ZC_RESOURCE_REPOSITORY();
    ZC_RESOURCE_REPOSITORY(const ZC_RESOURCE_REPOSITORY&) = delete;
    ZC_RESOURCE_REPOSITORY& operator=(const ZC_RESOURCE_REPOSITORY&) = delete;

    // The password for encrypted zip entries; copied into what is mounted after it is set.
    void SetArchivePassword(const std::string& password) { archivePassword_ = password; }
    const std::string& GetArchivePassword() const { return archivePassword_; }

    void SetTextureFactory(TextureFactory* factory) { factories_.textures = factory; }
    TextureFactory* GetTextureFactory() const { return factories_.textures; }
    void SetSoundFactory(SoundFactory* factory) { factories_.sounds = factory; }
    SoundFactory* GetSoundFactory() const { return factories_.sounds; }
    const ResourceFactories& Factories() const { return factories_; }

    // No name: -1; "": the main repository (1 when files were listed, else 0); else a folder
    // or zip archive: 1, -1 (missing or empty) or -110 (already mounted, unchanged).
    int MountRepository(const char* name);
    // No name: true; "": the main repository; else that sub-repository. True when it is gone.
    bool UnmountRepository(const char* name);

    int LoadMain();
    bool UnloadMain();
    int LoadRepository(const std::string& name);
    bool UnloadRepository(const std::string& name);

    // By entry name: the main map, then each sub-repository in mount order.
    ZS_RESOURCE* Find(const std::string& name) const;
    // "sub-repository entry" or a plain name.
    ZS_RESOURCE* FindQualified(const std::string& name) const;
    ZS_RESOURCE* FindByObject(const void* object) const;
    ZS_REPOSITORY* FindRepository(const std::string& name) const;

    // Drop one reference to a loaded object (never below 0): false when no resource holds it; true
    // when the count is now below 1.
    bool ReleaseLoadedObject(const void* object);
    bool ReleaseResourceRef(const void* object) { return ReleaseLoadedObject(object); }
    // The same for a texture; nothing (false) for the default texture.
    bool ReleaseLoadedTexture(ZS_TEXTURE* texture);

    // Frees the objects nobody holds; gives the number of resources whose count is below 1.
    int CollectResourceGarbage();

    const ResourceMap& MainMap() const { return main_; }
    const std::vector<std::unique_ptr<ZS_REPOSITORY>>& Repositories() const {
        return repositories_;
    }

private:
    std::unique_ptr<ZS_RESOURCE> NewResource(const std::string& entryName,
                                             const std::string& containerName);
    int ListRepository(const std::string& name, std::vector<ArchiveEntry>& entries) const;

    std::string archivePassword_ = kDefaultArchivePassword;
    ResourceMap main_;
    std::vector<std::unique_ptr<ZS_REPOSITORY>> repositories_;
    ResourceFactories factories_;
};

// The same operations on the engine's repository (g_Repository).
int MountRepository(const char* name);
bool UnmountRepository(const char* name);
bool ReleaseLoadedObject(const void* object);
bool ReleaseResourceRef(const void* object);
bool ReleaseLoadedTexture(ZS_TEXTURE* texture);
int CollectResourceGarbage();

}  // namespace ZAR
