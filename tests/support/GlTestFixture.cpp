/*
 * Builds a window and a render device for each test and turns drawn frames into pixel arrays and
 * PNG files. OffscreenGl publishes the pair through g_Window and g_RenderDevice only after both
 * have been made, so a failure leaves the globals as they were. The fixture owns one OffscreenGl
 * per test and hands its pointers to the test.
 */
#include "tests/support/GlTestFixture.h"

#include "engine/core/Instances.h"
#include "engine/platform/PlatformGlBackend.h"
#include "engine/platform/PlatformImage.h"
#include "engine/render/ZC_RENDER_DEVICE.h"
#include "engine/render/ZC_WINDOW.h"
#include "tests/support/TestFiles.h"

namespace testkit {

uint32_t FrameImage::Argb(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    // Rows are packed at four bytes a pixel: at width 1024, pixel (10, 1) starts at byte (1024 +
    // 10) * 4 = 4136.
    const uint8_t* p = rgba.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
    return uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[2]);
}

FrameImage ReadFrame(ZAR::ZC_RENDER_DEVICE& device) {
    FrameImage frame;
    // A failed read gives an empty frame of width 0, which CaptureFrame checks for.
    if (!device.ReadFramePixels(frame.rgba, frame.width, frame.height)) frame = {};
    return frame;
}

std::filesystem::path WriteFramePng(const FrameImage& frame, const std::string& name) {
    const std::filesystem::path path = TestOutputDir() / (name + ".png");
    if (!ZAR::PlatformWritePng(path.string(), frame.width, frame.height, frame.rgba.data()))
        return {};
    return path;
}

OffscreenGl::OffscreenGl() : savedWindow_(ZAR::g_Window), savedDevice_(ZAR::g_RenderDevice) {
    window_ = std::make_unique<ZAR::ZC_WINDOW>(1024, 768);
    if (!window_->Create("test")) {
        error_ = window_->LastError();
        return;
    }
    auto backend = std::make_unique<ZAR::PlatformGlBackend>(window_->Platform());
    // Taken before the move, which empties the unique_ptr. This pointer only observes and must not
    // be deleted.
    backend_ = backend.get();
    auto device = std::make_unique<ZAR::ZC_RENDER_DEVICE>(std::move(backend));
    if (device->Init(0.1f, 0.0f, window_.get()) != 1) {
        error_ = device->LastError();
        // The local device ends with this return and the backend was handed to it, so no pointer
        // to it may stay behind.
        backend_ = nullptr;
        return;
    }
    device_ = std::move(device);
    ZAR::g_Window = window_.get();
    ZAR::g_RenderDevice = device_.get();
}

OffscreenGl::~OffscreenGl() {
    // A test that stops early can leave its frame open, so it is closed first. The device then
    // goes before the window it was initialised with.
    if (device_ && device_->InFrame()) device_->EndFrame();
    device_.reset();
    window_.reset();
    ZAR::g_Window = savedWindow_;
    ZAR::g_RenderDevice = savedDevice_;
}

void GlTestFixture::SetUp() {
    gl_ = std::make_unique<OffscreenGl>();
    // A fatal failure here makes GoogleTest skip the test body, so tests can use window and device
    // unchecked. TearDown still runs.
    ASSERT_TRUE(gl_->Ok()) << gl_->Error();
    window = gl_->Window();
    device = gl_->Device();
}

void GlTestFixture::TearDown() {
    gl_.reset();
    window = nullptr;
    device = nullptr;
}

void GlTestFixture::BeginFrame(uint32_t clearArgb) {
    ASSERT_NE(device, nullptr);
    device->clearColor = clearArgb;
    ASSERT_EQ(device->BeginFrame(), 1);
}

FrameImage GlTestFixture::CaptureFrame(const std::string& name) {
    FrameImage frame = ReadFrame(*device);
    EXPECT_GT(frame.width, 0) << "no frame could be read";
    EXPECT_FALSE(WriteFramePng(frame, name).empty()) << "cannot write " << name << ".png";
    return frame;
}

void GlTestFixture::EndFrame() {
    device->EndFrame();
}

}  // namespace testkit
