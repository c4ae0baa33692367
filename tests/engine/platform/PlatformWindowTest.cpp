/*
 * Opens real SDL windows through ZC_WINDOW and checks size, modes, title, message box parent and a
 * failed start. Create makes the platform window that the other calls act on, and destroying the
 * ZC_WINDOW takes it away again. Work tied to the main thread is tested by calling from a second
 * thread and joining it before looking.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "engine/core/MainThread.h"
#include "engine/platform/PlatformWindow.h"
#include "engine/render/ZC_WINDOW.h"

using namespace ZAR;

namespace {

TEST(PlatformWindowTest, OpensAWindowOfTheGameSizeAndSwitchesModes) {
    ZC_WINDOW window(1024, 768);
    ASSERT_TRUE(window.Create("first title")) << window.LastError();
    ASSERT_NE(window.Platform(), nullptr);
    EXPECT_GT(window.desktopWidth, 0);
    int width = 0, height = 0;
    window.Platform()->DrawableSize(width, height);
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 768);
    SDL_Window* handle = window.Platform()->Handle();
    EXPECT_TRUE(SDL_GetWindowFlags(handle) & SDL_WINDOW_OPENGL);
    EXPECT_FALSE(SDL_GetWindowFlags(handle) & SDL_WINDOW_RESIZABLE);

    // Full screen takes the desktop of the window's own display.
    SDL_DisplayMode display;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(handle), &display), 0);
    // Overwritten with a wrong size, so the checks below pass only if SetMode reads the display
    // again.
    window.desktopWidth = window.desktopHeight = 1;
    window.SetMode(1024, 768, true, true);
    EXPECT_TRUE(SDL_GetWindowFlags(handle) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    EXPECT_EQ(window.desktopWidth, display.w);
    EXPECT_EQ(window.desktopHeight, display.h);
    window.SetMode(1024, 768, false, true);
    EXPECT_FALSE(SDL_GetWindowFlags(handle) & SDL_WINDOW_FULLSCREEN_DESKTOP);

    // A title set on another thread waits for the main thread's next requests.
    std::thread([&] { window.SetTitle("Nonograms \xe2\x80\x94 title"); }).join();
    // The thread has already finished here, so the old title shows that the request was queued and
    // not carried out there.
    EXPECT_EQ(std::string(SDL_GetWindowTitle(handle)), "first title");
    RunMainThreadRequests();
    EXPECT_EQ(std::string(SDL_GetWindowTitle(handle)), "Nonograms \xe2\x80\x94 title");
}

TEST(PlatformWindowTest, MessageBoxesBelongToTheWindowOnTheMainThreadOnly) {
    EXPECT_EQ(PlatformWindow::MessageBoxParent(), nullptr);
    {
        ZC_WINDOW window(1024, 768);
        ASSERT_TRUE(window.Create("boxes")) << window.LastError();
        EXPECT_EQ(PlatformWindow::MessageBoxParent(), window.Platform()->Handle());
        // Starts as the real handle, so a null afterwards must have come from the thread.
        SDL_Window* elsewhere = window.Platform()->Handle();
        std::thread([&] { elsewhere = PlatformWindow::MessageBoxParent(); }).join();
        EXPECT_EQ(elsewhere, nullptr);
    }
    EXPECT_EQ(PlatformWindow::MessageBoxParent(), nullptr);  // the window is gone
}

TEST(PlatformWindowTest, WithoutADisplayCreateFailsWithAReason) {
    // Only the offscreen driver is reachable here; unless asked for, it counts as none.
    const char* saved = std::getenv("SDL_VIDEODRIVER");
    // Copied because the pointer from getenv may no longer be valid once the variable is removed.
    // After that, saved serves just to tell whether the variable was set.
    const std::string keep = saved ? saved : "";
    unsetenv("SDL_VIDEODRIVER");
    {
        ZC_WINDOW window(1024, 768);
        EXPECT_FALSE(window.Create(""));
        EXPECT_EQ(window.Platform(), nullptr);
        EXPECT_NE(window.LastError().find("no display"), std::string::npos) << window.LastError();
        // Create has failed and there is no platform window, so both calls have to cope with a
        // null one.
        window.SetMode(1024, 768, true, true);  // acts on no window
        window.SetTitle("x");
    }
    if (saved) setenv("SDL_VIDEODRIVER", keep.c_str(), 1);
}

}  // namespace
