#include "tests/support/TestRepository.h"

#include "engine/core/Instances.h"
#include "engine/resources/ZS_RESOURCE.h"

namespace testkit {

using namespace ZAR;

TestRepository::TestRepository() : previous_(g_Repository) {
    if (g_RenderDevice) {
        factory_ = std::make_unique<RenderDeviceTextureFactory>(*g_RenderDevice);
        repository_.SetTextureFactory(factory_.get());
    }
    g_Repository = &repository_;
}

TestRepository::~TestRepository() {
    repository_.CollectResourceGarbage();
    g_Repository = previous_;
}

int TestRepository::Mount(const std::string& folder) {
    return repository_.MountRepository(folder.c_str());
}

ZS_RESOURCE* TestRepository::Find(const std::string& name) const {
    return repository_.FindQualified(name);
}

int32_t TestRepository::References(const std::string& name) const {
    const ZS_RESOURCE* resource = Find(name);
    return resource ? resource->referenceCount : -1000;
}

}  // namespace testkit
