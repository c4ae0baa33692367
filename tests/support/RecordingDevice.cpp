/*
 * Swaps g_RenderDevice for a device over a recording backend; nested instances must end in reverse
 * order.
 */
#include "tests/support/RecordingDevice.h"

#include <gtest/gtest.h>

#include "engine/core/Instances.h"

namespace testkit {

using namespace ZAR;

RecordingDevice::RecordingDevice() : previous_(g_RenderDevice) {
    auto backend = std::make_unique<RecordingBackend>();
    // Taken before the move below empties the local pointer.
    backend_ = backend.get();
    device_ = std::make_unique<ZC_RENDER_DEVICE>(std::move(backend));
    EXPECT_EQ(device_->Init(0.1f, 0.0f, nullptr), 1) << device_->LastError();
    g_RenderDevice = device_.get();
}

RecordingDevice::~RecordingDevice() {
    g_RenderDevice = previous_;
}

}  // namespace testkit
