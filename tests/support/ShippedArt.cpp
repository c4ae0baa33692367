/*
 * Sets up drawing tests over copies of the shipped art and measures the colours of their frames.
 * SetUp runs the GL fixture first, because the repository looks for g_RenderDevice while it is
 * constructed, and then mounts the GUI and font folders. A test loads a scene with LoadScene,
 * drives it with Tap and ClickAt, and counts pixels with CountNear.
 */
#include "tests/support/ShippedArt.h"

#include <filesystem>
#include <pugixml.hpp>
#include <string>

#include "engine/gui/GuiReader.h"
#include "tests/support/TestFiles.h"

namespace testkit {

// Each folder is copied before it is mounted. The first failed mount ends the loop, and the
// folders before it stay mounted.
bool MountShippedFolders(TestRepository& resources, std::initializer_list<const char*> folders) {
    namespace fs = std::filesystem;
    for (const char* folder : folders) {
        for (const auto& entry : fs::directory_iterator(ShippedResources() / folder))
            resources.CopyShipped(std::string(folder) + "/" + entry.path().filename().string());
        if (resources.Mount(folder) != 1) {
            ADD_FAILURE() << "cannot mount " << folder;
            return false;
        }
    }
    return true;
}

// Alpha is ignored. For 0xff102030 and 0xff132a30 the differences are 3 in red, 10 in green and 0
// in blue, so the distance is 10.
int ColourDistance(uint32_t a, uint32_t b) {
    int worst = 0;
    for (int shift : {0, 8, 16}) {
        const int d = int((a >> shift) & 0xff) - int((b >> shift) & 0xff);
        worst = std::max(worst, d < 0 ? -d : d);
    }
    return worst;
}

int CountNear(const FrameImage& frame, int left, int top, int right, int bottom, uint32_t argb,
              int tolerance) {
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            count += ColourDistance(frame.Argb(x, y), argb) <= tolerance;
    return count;
}

void ShippedArtGlTest::SetUp() {
    GlTestFixture::SetUp();
    resources = std::make_unique<TestRepository>();
    // The result can be dropped: a failed mount has already been recorded as a test failure.
    MountShippedFolders(*resources, {"data/share/main/gui", "data/share/font"});
}

// Takes things down in the reverse order of their use: the scene before the repository its
// resources came from, and both before the GL fixture.
void ShippedArtGlTest::TearDown() {
    scene.reset();
    resources.reset();
    GlTestFixture::TearDown();
}

std::string ShippedArtGlTest::LoadScene(const std::string& description) {
    pugi::xml_document doc;
    const std::filesystem::path path = std::filesystem::path(SOURCE_DIR) / description;
    // An unreadable file gives an empty string, just as a load that printed nothing does; only the
    // recorded failure tells them apart.
    if (!doc.load_file(path.c_str())) {
        ADD_FAILURE() << "cannot read " << path;
        return {};
    }
    testing::internal::CaptureStderr();
    ZAR::LoadGuiScene(*scene, doc.document_element());
    scene->LoadResources();
    return testing::internal::GetCapturedStderr();
}

void ShippedArtGlTest::Tap(int32_t key, wchar_t typed) {
    input.NextPass();
    input.Press(key, typed);
    scene->root->DispatchMouseDown();
    input.NextPass();
    input.Release(key);
    scene->root->DispatchMouseUp();
}

// The move is dispatched before the press, so the tree has handled the new position when the
// button goes down.
void ShippedArtGlTest::ClickAt(int x, int y) {
    input.MovePointer(x, y);
    scene->root->DispatchMouseMove();
    Tap(1);
}

}  // namespace testkit
