#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderDeviceTextureFactory.h"
#include "engine/render/ZC_RENDER_DEVICE.h"
#include "engine/resources/ZC_RESOURCE_REPOSITORY.h"
#include "tests/support/RecordingBackend.h"
#include "tests/support/TestPaths.h"

namespace drawn_testing {

// A temporary start-up folder with its Resources folder made current, and a resource
// repository at g_Repository whose textures come from g_RenderDevice (which must exist first
// and outlive it). The previous folder and repository come back at the end.
class SceneResources {
public:
    SceneResources();
    ~SceneResources();
    SceneResources(const SceneResources&) = delete;
    SceneResources& operator=(const SceneResources&) = delete;

    std::filesystem::path Resources() const { return temp_.path() / "Resources"; }
    void Write(const std::string& relative, const std::string& bytes) const;
    // A PNG of one ARGB colour, or of given RGBA pixels (rows from the top).
    void WritePng(const std::string& relative, int width, int height, uint32_t argb) const;
    void WritePng(const std::string& relative, int width, int height,
                  const std::vector<uint8_t>& rgba) const;
    // Copies a file of the project's own Resources folder into this one.
    void CopyShipped(const std::string& relative) const;
    // Mounts a folder of Resources ("" for the main repository); its mount result.
    int Mount(const std::string& folder);

    ZAR::ZS_RESOURCE* Find(const std::string& name) const;
    // The reference count of a resource, -1000 when there is none.
    int32_t References(const std::string& name) const;
    ZAR::ZC_RESOURCE_REPOSITORY& Repository() { return repository_; }

private:
    std::filesystem::path previousFolder_;
    testing_support::TempDir temp_;
    std::unique_ptr<ZAR::RenderDeviceTextureFactory> factory_;
    ZAR::ZC_RESOURCE_REPOSITORY repository_;
    ZAR::ZC_RESOURCE_REPOSITORY* previousRepository_ = nullptr;
};

// A render device on the recording backend at g_RenderDevice for the object's life.
class RecordingDevice {
public:
    RecordingDevice();
    ~RecordingDevice();
    RecordingDevice(const RecordingDevice&) = delete;
    RecordingDevice& operator=(const RecordingDevice&) = delete;

    ZAR::ZC_RENDER_DEVICE& Device() { return *device_; }
    ZAR::RecordingBackend& Backend() { return *backend_; }
    // Runs the drawing inside one frame and gives what reached the backend.
    template <class Draw>
    const std::vector<ZAR::RecordingBackend::IndexedDraw>& Record(Draw&& draw) {
        backend_->ClearRecord();
        device_->BeginFrame();
        draw();
        device_->EndFrame();
        return backend_->draws;
    }

private:
    ZAR::RecordingBackend* backend_ = nullptr;
    std::unique_ptr<ZAR::ZC_RENDER_DEVICE> device_;
    ZAR::ZC_RENDER_DEVICE* previous_ = nullptr;
};

// Sets the frame delta for the object's life.
class FrameDeltaScope {
public:
    explicit FrameDeltaScope(float delta);
    ~FrameDeltaScope();
    void Set(float delta);

private:
    float previous_;
};

// The project's own Resources folder.
std::filesystem::path ShippedResources();

}  // namespace drawn_testing
