#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace ZAR {

// The SDL window under ZC_WINDOW, made for OpenGL 3.3 core drawing.
class PlatformWindow {
public:
    // Starts SDL video (once; it stays up until the process ends); false with a reason when
    // there is no display. The offscreen and dummy drivers count as no display unless
    // SDL_VIDEODRIVER asks for them.
    static bool StartVideo(std::string* error);
    static void DesktopSize(int& width, int& height);
    static void ShowCursor(bool show);
    // The parent of a message box shown now: the newest window on the thread that made it
    // (the main thread), so a box cannot open behind a full-screen window; none on other
    // threads or when no window exists.
    static SDL_Window* MessageBoxParent();

    // A hidden window with the client size given; nullptr with a reason on failure.
    static std::unique_ptr<PlatformWindow> Create(const std::string& title, int width, int height,
                                                  std::string* error);
    ~PlatformWindow();
    PlatformWindow(const PlatformWindow&) = delete;
    PlatformWindow& operator=(const PlatformWindow&) = delete;

    void Show();
    void SetStyle(bool bordered, bool resizable);
    // Full screen at the desktop size (no mode change).
    void SetFullScreenDesktop();
    // The desktop size of the display the window is on; false when it cannot be read.
    bool DisplaySize(int& width, int& height) const;
    // Windowed with this client size, centred on the desktop.
    void SetWindowed(int width, int height);
    void SetTitle(const std::string& title);
    void DrawableSize(int& width, int& height) const;
    SDL_Window* Handle() const { return window_; }

private:
    explicit PlatformWindow(SDL_Window* window) : window_(window) {}
    SDL_Window* window_;
};

}  // namespace ZAR
