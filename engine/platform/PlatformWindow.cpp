/*
 * Starts SDL video, wraps one SDL window per object and remembers which window message boxes
 * should belong to. StartVideo has to succeed before Create, which sets the GL attributes, makes a
 * hidden window and records it with its thread in a shared, locked BoxOwner. MessageBoxParent
 * reads that record and the destructor clears it.
 */
#include "engine/platform/PlatformWindow.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

namespace ZAR {
namespace {

bool IsHeadlessDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// Looks for the driver anywhere in the variable, ignoring case, because SDL accepts a
// comma-separated list: "x11,offscreen" counts as asking for "offscreen".
bool HeadlessRequested(const char* driver) {
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    return requested && driver && SDL_strcasestr(requested, driver) != nullptr;
}

// The window that message boxes belong to, and the thread that made it.
struct BoxOwner {
    std::mutex lock;
    SDL_Window* window = nullptr;
    std::thread::id thread;
};

BoxOwner& Owner() {
    static BoxOwner owner;
    return owner;
}

bool ReadDesktopSize(int display, int& width, int& height) {
    SDL_DisplayMode mode;
    // On failure the outputs stay untouched; the negative index SDL returns for an unknown display
    // is refused here too.
    if (display < 0 || SDL_GetDesktopDisplayMode(display, &mode) != 0) return false;
    width = mode.w;
    height = mode.h;
    return true;
}

}  // namespace

bool PlatformWindow::StartVideo(std::string* error) {
    // Video starts once and stays up for the whole process, with the GL library loaded
    // once: unloading Mesa's driver and loading it again loses its start-up allocations.
    static bool started = false;
    if (!started) {
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            if (error) *error = std::string("no display: ") + SDL_GetError();
            return false;
        }
        // Set only after success, so a failed start is tried again on the next call.
        started = true;
        SDL_GL_LoadLibrary(nullptr);
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // Checked on every call: if SDL fell back to a headless driver, video stays started but later
    // calls still fail.
    if (IsHeadlessDriver(driver) && !HeadlessRequested(driver)) {
        if (error) *error = "no display: no window system is reachable";
        return false;
    }
    return true;
}

void PlatformWindow::DesktopSize(int& width, int& height) {
    if (!ReadDesktopSize(0, width, height)) width = height = 0;
}

SDL_Window* PlatformWindow::MessageBoxParent() {
    BoxOwner& owner = Owner();
    std::lock_guard<std::mutex> hold(owner.lock);
    // The thread must match as well as the window; after the owner is cleared, the window is null
    // whichever thread asks.
    return owner.thread == std::this_thread::get_id() ? owner.window : nullptr;
}

void PlatformWindow::ShowCursor(bool show) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

std::unique_ptr<PlatformWindow> PlatformWindow::Create(const std::string& title, int width,
                                                       int height, std::string* error) {
    // SDL reads these attributes when it creates the window and its context, so they must be set
    // before SDL_CreateWindow; the reset drops values left from earlier use.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                         height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
        if (error) *error = std::string("the window cannot be made: ") + SDL_GetError();
        return nullptr;
    }
    {
        BoxOwner& owner = Owner();
        std::lock_guard<std::mutex> hold(owner.lock);
        // A newer window replaces the older one as owner.
        owner.window = window;
        owner.thread = std::this_thread::get_id();
    }
    return std::unique_ptr<PlatformWindow>(new PlatformWindow(window));
}

PlatformWindow::~PlatformWindow() {
    {
        BoxOwner& owner = Owner();
        std::lock_guard<std::mutex> hold(owner.lock);
        // With windows A then B, destroying A leaves B as owner, while destroying B leaves none
        // even if A still exists.
        if (owner.window == window_) {
            owner.window = nullptr;
            owner.thread = std::thread::id();
        }
    }
    // Destroyed only after the record is cleared, so MessageBoxParent cannot hand out a dead
    // window.
    SDL_DestroyWindow(window_);
}

void PlatformWindow::Show() {
    SDL_ShowWindow(window_);
}

void PlatformWindow::SetStyle(bool bordered, bool resizable) {
    SDL_SetWindowBordered(window_, bordered ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowResizable(window_, resizable ? SDL_TRUE : SDL_FALSE);
}

void PlatformWindow::SetFullScreenDesktop() {
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool PlatformWindow::DisplaySize(int& width, int& height) const {
    return ReadDesktopSize(SDL_GetWindowDisplayIndex(window_), width, height);
}

void PlatformWindow::SetWindowed(int width, int height) {
    // Full screen is left first so that the size applies to the ordinary window, and centring
    // comes last because it depends on the new size.
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, width, height);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void PlatformWindow::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

void PlatformWindow::DrawableSize(int& width, int& height) const {
    // Gives the size in pixels, the unit of GL viewports, which can differ from SDL's window
    // units.
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

}  // namespace ZAR
