#pragma once

// Set-up shared by the targets that read descriptions: a render device on the recording
// backend, a resource repository over a temporary folder, and fatal load errors that throw.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <pugixml.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/FatalLoadError.h"
#include "engine/core/ZS_ENGINE_CALLBACKS.h"
#include "engine/loop/Engine.h"
#include "engine/platform/PlatformImage.h"
#include "engine/render/RenderDeviceTextureFactory.h"
#include "engine/render/ZC_RENDER_DEVICE.h"
#include "engine/resources/ZC_RESOURCE_REPOSITORY.h"
#include "engine/resources/ZS_PATHS.h"
#include "tests/support/RecordingBackend.h"

struct FuzzFatalLoad : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Lives for the whole process; the globals point into it.
class FuzzScene {
public:
    static FuzzScene& Get() {
        static FuzzScene* scene = new FuzzScene();
        return *scene;
    }

    // A PNG of one colour below the temporary Resources folder.
    void WritePng(const std::string& relative, int width, int height) const {
        const std::filesystem::path path = resources_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4, 0xff);
        ZAR::PlatformWritePng(path.string(), width, height, rgba.data());
    }
    void Write(const std::string& relative, const std::string& bytes) const {
        const std::filesystem::path path = resources_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Copies a file of the project's own Resources folder into the temporary one.
    void CopyShipped(const std::string& relative) const {
        const std::filesystem::path to = resources_ / relative;
        std::filesystem::create_directories(to.parent_path());
        std::filesystem::copy_file(std::filesystem::path(FUZZ_SOURCE_DIR) / "Resources" / relative,
                                   to, std::filesystem::copy_options::overwrite_existing);
    }
    void Mount(const std::string& folder) { repository_.MountRepository(folder.c_str()); }

    ZAR::ZC_RENDER_DEVICE& Device() { return *device_; }
    ZAR::ZC_RESOURCE_REPOSITORY& Repository() { return repository_; }

    // Runs the drawing inside one frame and forgets what was recorded.
    template <class Draw>
    void Frame(Draw&& draw) {
        backend_->ClearRecord();
        device_->BeginFrame();
        draw();
        device_->EndFrame();
        backend_->ClearRecord();
    }

private:
    FuzzScene() {
        auto backend = std::make_unique<ZAR::RecordingBackend>();
        backend_ = backend.get();
        device_ = std::make_unique<ZAR::ZC_RENDER_DEVICE>(std::move(backend));
        device_->Init(0.1f, 0.0f, nullptr);
        ZAR::g_RenderDevice = device_.get();
        factory_ = std::make_unique<ZAR::RenderDeviceTextureFactory>(*device_);
        repository_.SetTextureFactory(factory_.get());
        ZAR::g_Repository = &repository_;

        // The paths record is built from the current folder (and makes Resources current);
        // the fuzzer's own folder comes back so its relative paths keep working.
        const std::filesystem::path previous = std::filesystem::current_path();
        root_ = std::filesystem::temp_directory_path() /
                ("korvane-fuzz-scene-" + std::to_string(getpid()));
        resources_ = root_ / "Resources";
        std::filesystem::create_directories(resources_);
        static std::filesystem::path* folder = &root_;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(*folder, ignored);
        });
        std::filesystem::current_path(root_);
        ZAR::ResetPathsForTesting();
        ZAR::GetPaths();
        std::filesystem::current_path(previous);

        ZAR::SetFatalLoadErrorHandlerForTesting(
            [](const std::string& caption) { throw FuzzFatalLoad(caption); });
        ZAR::g_EngineCallbacks.frameDelta = 1.0f / 30.0f;
    }

    ZAR::RecordingBackend* backend_ = nullptr;
    std::unique_ptr<ZAR::ZC_RENDER_DEVICE> device_;
    std::unique_ptr<ZAR::RenderDeviceTextureFactory> factory_;
    ZAR::ZC_RESOURCE_REPOSITORY repository_;
    std::filesystem::path root_;
    std::filesystem::path resources_;
};

// The fuzzer's bytes as an XML document; false when they do not parse.
inline bool ParseFuzzXml(pugi::xml_document& document, const uint8_t* data, size_t size) {
    return document.load_buffer(data, size);
}
