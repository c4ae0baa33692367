#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/RenderDeviceTextureFactory.h"
#include "engine/resources/ZC_RESOURCE_REPOSITORY.h"
#include "tests/support/ResourceFolder.h"

namespace testkit {

// A resource repository at g_Repository for the object's life. Its textures come from
// g_RenderDevice when there is one, which must then be made first and outlive it. The
// previous repository comes back at the end.
class GlobalRepository {
public:
    GlobalRepository();
    ~GlobalRepository();
    GlobalRepository(const GlobalRepository&) = delete;
    GlobalRepository& operator=(const GlobalRepository&) = delete;

    // Mounts a folder of Resources ("" for the main repository); its mount result.
    int Mount(const std::string& folder);
    ZAR::ZS_RESOURCE* Find(const std::string& name) const;
    // The reference count of a resource, -1000 when there is none.
    int32_t References(const std::string& name) const;
    ZAR::ZC_RESOURCE_REPOSITORY& Repository() { return repository_; }

private:
    std::unique_ptr<ZAR::RenderDeviceTextureFactory> factory_;
    ZAR::ZC_RESOURCE_REPOSITORY repository_;
    ZAR::ZC_RESOURCE_REPOSITORY* previous_ = nullptr;
};

// A repository over a temporary Resources folder (see ResourceFolder for the files).
class TestRepository : public ResourceFolder, public GlobalRepository {};

// The project's folder as the start-up folder, with the paths record built for it.
struct ShippedStartFolder {
    ShippedStartFolder();
    PathsScope scope;
};

// A repository over the project's own Resources folder, read only.
class ShippedRepository : private ShippedStartFolder, public GlobalRepository {
public:
    std::filesystem::path Resources() const;
};

}  // namespace testkit
