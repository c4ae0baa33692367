/*
 * Puts a repository at g_Repository for an object's life and restores the previous one, so nested
 * objects must end in reverse order. In the combined classes the folder base comes first, so the
 * paths record exists before the repository is constructed and outlasts it.
 */
#include "tests/support/TestRepository.h"

#include "engine/core/Instances.h"
#include "engine/resources/ZS_PATHS.h"
#include "engine/resources/ZS_RESOURCE.h"
#include "tests/support/TestFiles.h"

namespace testkit {

using namespace ZAR;

GlobalRepository::GlobalRepository() : previous_(g_Repository) {
    if (g_RenderDevice) {
        factory_ = std::make_unique<RenderDeviceTextureFactory>(*g_RenderDevice);
        repository_.SetTextureFactory(factory_.get());
    }
    g_Repository = &repository_;
}

GlobalRepository::~GlobalRepository() {
    // Collects while g_Repository still points at this repository.
    repository_.CollectResourceGarbage();
    g_Repository = previous_;
}

int GlobalRepository::Mount(const std::string& folder) {
    return repository_.MountRepository(folder.c_str());
}

ZS_RESOURCE* GlobalRepository::Find(const std::string& name) const {
    return repository_.FindQualified(name);
}

int32_t GlobalRepository::References(const std::string& name) const {
    const ZS_RESOURCE* resource = Find(name);
    // The -1000 keeps a missing resource distinct from one with a count of 0.
    return resource ? resource->referenceCount : -1000;
}

ShippedStartFolder::ShippedStartFolder() : scope(ShippedResources().parent_path()) {
    // Must follow the scope's construction, which forgot the old record.
    GetPaths();
}

std::filesystem::path ShippedRepository::Resources() const {
    return ShippedResources();
}

}  // namespace testkit
