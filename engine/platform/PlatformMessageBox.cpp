/*
 * Sends a message to an installed handler or, without one, to stderr and then an SDL box. The
 * handler lives in one function-local static that the setter overwrites and each message consults.
 */
#include "engine/platform/PlatformMessageBox.h"

#include <SDL.h>

#include <cstdio>

#include "engine/platform/PlatformWindow.h"

namespace ZAR {
namespace {

std::function<void(const std::string&, const std::string&)>& Handler() {
    static std::function<void(const std::string&, const std::string&)> handler;
    return handler;
}

}  // namespace

void PlatformMessageBox(const std::string& caption, const std::string& text) {
    if (Handler()) return Handler()(caption, text);
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    const char* driver = SDL_GetCurrentVideoDriver();
    // The driver is null before video starts; that does not count as headless, so the box is still
    // tried.
    const bool headless = driver && std::string(driver) == "offscreen";
    if (!headless)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption.c_str(), text.c_str(),
                                 PlatformWindow::MessageBoxParent());
}

void SetMessageBoxHandlerForTesting(
    std::function<void(const std::string& caption, const std::string& text)> handler) {
    Handler() = std::move(handler);
}

}  // namespace ZAR
