#pragma once

#include <memory>
#include <vector>

#include "engine/render/ZC_RENDER_DEVICE.h"
#include "tests/support/RecordingBackend.h"
#include "tests/support/TestRepository.h"

namespace testkit {

// A render device on the recording backend at g_RenderDevice for the object's life (the
// previous device comes back at the end).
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

// The headless scene most drawing tests need: the recording device, then a repository over a
// temporary Resources folder whose textures the device makes.
struct RecordingScene {
    RecordingDevice device;
    TestRepository resources;
};

}  // namespace testkit
