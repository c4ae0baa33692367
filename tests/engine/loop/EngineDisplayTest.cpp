/*
 * Starts the engine with a real window and OpenGL device, switches the display mode, loads a
 * shipped image as a texture, runs one pass of the loop and shuts everything down. Globals are set
 * up first and an init callback has to be in its slot before EngineInit, whose result is the
 * callback's. The start-ups that must fail run in child processes, so their changed environment
 * and early exit leave the other tests alone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/loop/Engine.h"
#include "engine/render/ZC_RENDER_DEVICE.h"
#include "engine/render/ZC_WINDOW.h"
#include "engine/render/ZS_INPUT_STATE.h"
#include "engine/render/ZS_TEXTURE.h"
#include "engine/resources/ZC_RESOURCE_REPOSITORY.h"
#include "engine/resources/ZS_PATHS.h"
#include "engine/resources/ZS_RESOURCE.h"
#include "tests/support/ResourceFolder.h"

using namespace ZAR;

namespace {

// An unusual number, so that finding it as the result of EngineInit shows that the callback ran
// and its value was passed on.
intptr_t InitGives77(intptr_t) {
    return 77;
}

// Owns the init callback for the length of a scope. The slot is global and outlives the test, so
// the destructor also sets it to null; otherwise it would keep a deleted pointer.
struct InitSlot {
    InitSlot() { g_EngineCallbacks.slots[kSlotInit] = CreateCallback(InitGives77); }
    ~InitSlot() {
        delete g_EngineCallbacks.slots[kSlotInit];
        g_EngineCallbacks.slots[kSlotInit] = nullptr;
    }
};

TEST(EngineDisplay, InitOpensTheWindowAndTheDeviceAndShutdownClosesThem) {
    InitSlot slot;
    EngineGlobalsInit();
    ASSERT_EQ(EngineInit("Nonograms"), 77);
    ASSERT_NE(g_Input, nullptr);
    // The pointer position is no separate object but points into the input state, so shutdown has
    // to clear both together, as the last checks confirm.
    EXPECT_EQ(g_PointerPosition, &g_Input->pointer);
    ASSERT_NE(g_Window, nullptr);
    EXPECT_NE(g_Window->Platform(), nullptr);
    EXPECT_EQ(g_Window->gameWidth, 1024);
    EXPECT_EQ(g_Window->gameHeight, 768);
    EXPECT_EQ(g_Settings->desktopWidth, g_Window->desktopWidth);
    ASSERT_NE(g_RenderDevice, nullptr);
    EXPECT_NE(g_RenderDevice->DefaultTexture(), nullptr);

    EngineSetDisplayMode(true);
    EXPECT_TRUE(g_Window->fullScreen);
    EXPECT_TRUE(g_RenderDevice->FullScreen());
    EXPECT_TRUE(g_RenderDevice->KeepAspect());
    EngineSetDisplayMode(false);
    EXPECT_FALSE(g_Window->fullScreen);
    EXPECT_FALSE(g_RenderDevice->FullScreen());

    // The repository makes its textures on the device, at the image's own size.
    ASSERT_NE(g_Repository, nullptr);
    {
        testkit::PathsScope shipped(SOURCE_DIR);  // the shipped Resources folder
        ASSERT_EQ(g_Repository->MountRepository("data/share/main/gui"), 1);
        ZS_RESOURCE* heart = g_Repository->Find("heart.png");
        ASSERT_NE(heart, nullptr);
        ZS_TEXTURE* texture = heart->GetTexture();
        ASSERT_NE(texture, nullptr);
        EXPECT_NE(texture, g_RenderDevice->DefaultTexture());
        EXPECT_EQ(texture->width, 80);
        EXPECT_EQ(texture->height, 40);
        EXPECT_TRUE(g_RenderDevice->OwnsTexture(texture));
    }

    // One pass of the loop: the pump and a frame.
    g_Settings->renderRate = 0;
    // EngineStepOnce does a pass only while this flag is set; otherwise it returns
    // kResultNotRunning.
    g_Settings->running = true;
    EXPECT_EQ(EngineStepOnce(0), kResultOk);
    EXPECT_FALSE(g_RenderDevice->InFrame());
    g_Settings->running = false;

    EXPECT_EQ(EngineShutdown(), kResultOk);
    EXPECT_EQ(g_Input, nullptr);
    EXPECT_EQ(g_Window, nullptr);
    EXPECT_EQ(g_RenderDevice, nullptr);
    EXPECT_EQ(g_PointerPosition, nullptr);
}

// Start-up failures end in a child process, which shows its one line on stderr.
TEST(EngineDisplayDeathTest, WithoutADisplayInitSaysSoAndFails) {
    // In this style the child runs the test binary afresh up to the death statement, so it does
    // not inherit a half-used engine or threads from earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exit code 3 means that init reported failure and 4 that it went through, so a start that
    // wrongly succeeds is told apart. The message is matched against the child's stderr.
    EXPECT_EXIT(
        {
            unsetenv("SDL_VIDEODRIVER");
            InitSlot slot;
            EngineGlobalsInit();
            std::exit(EngineInit("") == kResultFailed ? 3 : 4);
        },
        ::testing::ExitedWithCode(3), "Cannot start: no display");
}

TEST(EngineDisplayDeathTest, WithoutOpenGl33InitSaysSoAndFails) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Mesa reads this variable and then reports OpenGL 3.0, which is below the 3.3 the device
    // needs; the display itself stays available.
    EXPECT_EXIT(
        {
            setenv("MESA_GL_VERSION_OVERRIDE", "3.0", 1);
            InitSlot slot;
            EngineGlobalsInit();
            std::exit(EngineInit("") == kResultFailed ? 3 : 4);
        },
        ::testing::ExitedWithCode(3), "Cannot start: OpenGL 3.3 is not available");
}

}  // namespace
