/*
 * Gives drawing tests a resource folder, a render device and a frame delta of their own by
 * swapping process-wide state. Each class keeps the earlier value and puts it back in its
 * destructor, so overlapping objects of a class must end in reverse order. A RecordingDevice has
 * to exist before SceneResources, which builds its texture factory on the current device.
 */
#include "tests/support/DrawnFixture.h"

#include <fstream>

#include "engine/core/ZS_ENGINE_CALLBACKS.h"
#include "engine/loop/Engine.h"
#include "engine/platform/PlatformImage.h"
#include "engine/resources/ZS_PATHS.h"

namespace drawn_testing {

namespace fs = std::filesystem;
using namespace ZAR;

SceneResources::SceneResources() : previousFolder_(fs::current_path()), temp_("drawn") {
    fs::create_directories(Resources());
    // The current folder changes before the paths are reset and asked for again; the destructor
    // also changes the folder before its reset.
    fs::current_path(temp_.path());
    ResetPathsForTesting();
    GetPaths();
    EXPECT_NE(g_RenderDevice, nullptr) << "make the render device first";
    // EXPECT_NE reports a missing device without stopping, so the null check is still needed
    // before the dereference.
    if (g_RenderDevice) {
        factory_ = std::make_unique<RenderDeviceTextureFactory>(*g_RenderDevice);
        repository_.SetTextureFactory(factory_.get());
    }
    previousRepository_ = g_Repository;
    g_Repository = &repository_;
}

SceneResources::~SceneResources() {
    repository_.CollectResourceGarbage();
    g_Repository = previousRepository_;
    // Done in the destructor's body, so the process has left the temporary folder before temp_ is
    // destroyed.
    fs::current_path(previousFolder_);
    ResetPathsForTesting();
}

void SceneResources::Write(const std::string& relative, const std::string& bytes) const {
    const fs::path path = Resources() / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

void SceneResources::WritePng(const std::string& relative, int width, int height,
                              uint32_t argb) const {
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    // ARGB becomes the bytes R, G, B, A: 0x80FF2010 is written as FF 20 10 80.
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = uint8_t(argb >> 16);
        rgba[i + 1] = uint8_t(argb >> 8);
        rgba[i + 2] = uint8_t(argb);
        rgba[i + 3] = uint8_t(argb >> 24);
    }
    WritePng(relative, width, height, rgba);
}

void SceneResources::WritePng(const std::string& relative, int width, int height,
                              const std::vector<uint8_t>& rgba) const {
    const fs::path path = Resources() / relative;
    fs::create_directories(path.parent_path());
    // A failed ASSERT returns from this function only; the calling test goes on.
    ASSERT_TRUE(PlatformWritePng(path.string(), width, height, rgba.data())) << path;
}

void SceneResources::CopyShipped(const std::string& relative) const {
    const fs::path to = Resources() / relative;
    fs::create_directories(to.parent_path());
    fs::copy_file(ShippedResources() / relative, to, fs::copy_options::overwrite_existing);
}

int SceneResources::Mount(const std::string& folder) {
    return repository_.MountRepository(folder.c_str());
}

ZS_RESOURCE* SceneResources::Find(const std::string& name) const {
    return repository_.FindQualified(name);
}

int32_t SceneResources::References(const std::string& name) const {
    const ZS_RESOURCE* resource = Find(name);
    return resource ? resource->referenceCount : -1000;
}

RecordingDevice::RecordingDevice() : previous_(g_RenderDevice) {
    auto backend = std::make_unique<RecordingBackend>();
    // Taken before the move, which hands ownership to the device; backend_ must not be used once
    // device_ is gone.
    backend_ = backend.get();
    device_ = std::make_unique<ZC_RENDER_DEVICE>(std::move(backend));
    EXPECT_EQ(device_->Init(0.1f, 0.0f, nullptr), 1) << device_->LastError();
    g_RenderDevice = device_.get();
}

RecordingDevice::~RecordingDevice() {
    g_RenderDevice = previous_;
}

FrameDeltaScope::FrameDeltaScope(float delta) : previous_(g_EngineCallbacks.frameDelta) {
    Set(delta);
}

FrameDeltaScope::~FrameDeltaScope() {
    g_EngineCallbacks.frameDelta = previous_;
}

// previous_ is left alone, so after several calls the destructor still restores the value from
// before the object.
void FrameDeltaScope::Set(float delta) {
    g_EngineCallbacks.frameDelta = delta;
}

fs::path ShippedResources() {
    return fs::path(SOURCE_DIR) / "Resources";
}

}  // namespace drawn_testing
