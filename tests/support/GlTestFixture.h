#pragma once

// Real OpenGL for tests, headless (SDL_VIDEODRIVER=offscreen on Mesa, set by CTest).
//
//   class MyTest : public testkit::GlTestFixture {};
//   TEST_F(MyTest, Draws) {
//       BeginFrame(0xff000000);              // cleared frame; g_RenderDevice is live
//       g_RenderDevice->DrawVertices(...);   // game coordinates, 1024 by 768, y down
//       const auto frame = CaptureFrame("my_test_draws");  // also test-output/<name>.png
//       EXPECT_EQ(frame.Argb(10, 10), 0xffff0000u);
//       EndFrame();
//   }
//
// The fixture holds an OffscreenGl for each test. A frame is read before it is presented:
// capture, then EndFrame.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/ZC_RENDER_DEVICE.h"
#include "engine/render/ZC_WINDOW.h"

namespace ZAR {
class PlatformGlBackend;
}

namespace testkit {

// A frame read back from the device: RGBA bytes, rows from the top.
struct FrameImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // The pixel as an ARGB word (0 outside the frame).
    uint32_t Argb(int x, int y) const;
};

// Reads what has been drawn in the open frame (flushing the batch first).
FrameImage ReadFrame(ZAR::ZC_RENDER_DEVICE& device);
// Writes the frame as TestOutputDir()/<name>.png and returns the path (empty on failure).
std::filesystem::path WriteFramePng(const FrameImage& frame, const std::string& name);

// A hidden 1024 by 768 window and a render device on the GL backend, at g_Window and
// g_RenderDevice while the object lives (the previous values come back afterwards). Ok()
// tells whether both could be made; Error() says why not.
class OffscreenGl {
public:
    OffscreenGl();
    ~OffscreenGl();
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    bool Ok() const { return device_ != nullptr; }
    const std::string& Error() const { return error_; }
    ZAR::ZC_WINDOW* Window() const { return window_.get(); }
    ZAR::ZC_RENDER_DEVICE* Device() const { return device_.get(); }
    // The GL backend of the device (for its draw-call counter).
    ZAR::PlatformGlBackend* Backend() const { return backend_; }

private:
    std::unique_ptr<ZAR::ZC_WINDOW> window_;
    std::unique_ptr<ZAR::ZC_RENDER_DEVICE> device_;
    ZAR::PlatformGlBackend* backend_ = nullptr;
    ZAR::ZC_WINDOW* savedWindow_ = nullptr;
    ZAR::ZC_RENDER_DEVICE* savedDevice_ = nullptr;
    std::string error_;
};

class GlTestFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Begins a frame cleared to the colour; fails the test when no frame begins.
    void BeginFrame(uint32_t clearArgb = 0xff000000);
    // ReadFrame, then WriteFramePng with the name.
    FrameImage CaptureFrame(const std::string& name);
    void EndFrame();

    ZAR::ZC_WINDOW* window = nullptr;
    ZAR::ZC_RENDER_DEVICE* device = nullptr;

private:
    std::unique_ptr<OffscreenGl> gl_;
};

}  // namespace testkit
