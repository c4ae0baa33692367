#pragma once

// Drawing tests over the game's own art: the shipped folders in a test repository, and the
// colour counts that tell what a frame shows.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/gui/ZC_GUI_SCENE.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/GlTestFixture.h"
#include "tests/support/TestRepository.h"

namespace testkit {

// Copies each shipped folder of Resources into the repository's folder and mounts it, so its
// files are reached by their plain names; false (and a test failure) when a mount fails.
bool MountShippedFolders(TestRepository& resources, std::initializer_list<const char*> folders);

// How far two colours are apart: the largest difference of red, green and blue.
int ColourDistance(uint32_t a, uint32_t b);
// The pixels of the box (right and bottom excluded) within the tolerance of the colour.
int CountNear(const FrameImage& frame, int left, int top, int right, int bottom, uint32_t argb,
              int tolerance = 24);

// Real GL over the shipped widget textures and fonts, with a scene to build from a GUI
// description of the source tree, an input state and a frame delta of its own.
class ShippedArtGlTest : public GlTestFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the scene from the "GUI" element of a file (relative to the source tree) and
    // loads its resources; what that printed on stderr.
    std::string LoadScene(const std::string& description);
    // A key or button pressed and released over the whole tree, each in a pass of its own.
    void Tap(int32_t key, wchar_t typed = 0);
    // A left click with the pointer moved there first.
    void ClickAt(int x, int y);

    std::unique_ptr<TestRepository> resources;
    std::unique_ptr<ZAR::ZC_GUI_SCENE> scene = std::make_unique<ZAR::ZC_GUI_SCENE>();
    InputScope input;
    FrameDeltaScope delta{1.0f / 60.0f};
};

}  // namespace testkit
