/*
 * Gives a test a temporary start-up folder, makes it current and fills its Resources folder with
 * files. PathsScope changes the current folder of the whole process and resets the paths record on
 * entry and exit, so nested scopes must end in reverse order.
 */
#include "tests/support/ResourceFolder.h"

#include <gtest/gtest.h>

#include "engine/platform/PlatformImage.h"
#include "engine/resources/ZS_PATHS.h"

namespace testkit {

namespace fs = std::filesystem;

PathsScope::PathsScope(const fs::path& start) : previous_(fs::current_path()) {
    fs::current_path(start);
    ZAR::ResetPathsForTesting();
}

PathsScope::~PathsScope() {
    fs::current_path(previous_);
    ZAR::ResetPathsForTesting();
}

ResourceFolder::ResourceFolder() : temp_("resources"), paths_(temp_.path()) {
    fs::create_directories(Resources());
    // Asked for while the temporary folder is current, since LeaveCurrentFolder later changes
    // folder without resetting the record.
    ZAR::GetPaths();
}

void ResourceFolder::Write(const std::string& relative, const Bytes& bytes) const {
    WriteFile(Resources() / relative, bytes);
}

void ResourceFolder::Write(const std::string& relative, const std::string& text) const {
    WriteFile(Resources() / relative, text);
}

void ResourceFolder::WritePng(const std::string& relative, int width, int height,
                              uint32_t argb) const {
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        // PNG bytes run red, green, blue, alpha: 0x80FF4020 becomes FF 40 20 80.
        rgba[i] = uint8_t(argb >> 16);
        rgba[i + 1] = uint8_t(argb >> 8);
        rgba[i + 2] = uint8_t(argb);
        rgba[i + 3] = uint8_t(argb >> 24);
    }
    WritePng(relative, width, height, rgba);
}

void ResourceFolder::WritePng(const std::string& relative, int width, int height,
                              const std::vector<uint8_t>& rgba) const {
    const fs::path path = Resources() / relative;
    fs::create_directories(path.parent_path());
    // A failed write marks the test as failed but lets it go on.
    EXPECT_TRUE(ZAR::PlatformWritePng(path.string(), width, height, rgba.data())) << path;
}

void ResourceFolder::CopyShipped(const std::string& relative) const {
    const fs::path to = Resources() / relative;
    fs::create_directories(to.parent_path());
    // Replaces a file already there; a missing source throws.
    fs::copy_file(ShippedResources() / relative, to, fs::copy_options::overwrite_existing);
}

void ResourceFolder::LeaveCurrentFolder() const {
    fs::current_path(paths_.Previous());
}

}  // namespace testkit
