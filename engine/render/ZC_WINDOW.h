#pragma once

#include <memory>
#include <string>

namespace ZAR {

class PlatformWindow;

// The main window: windowed (centred, client area of the game size) or full screen at the
// desktop size with a letterbox that maps the game area onto the screen.
class ZC_WINDOW {
public:
    // Reads the desktop size; with no display it stays 0 by 0.
    explicit ZC_WINDOW(int gameWidth = 1024, int gameHeight = 768);
    ~ZC_WINDOW();
    ZC_WINDOW(const ZC_WINDOW&) = delete;
    ZC_WINDOW& operator=(const ZC_WINDOW&) = delete;

    // Opens the window (title in UTF-8); false when there is no display (LastError says why).
    bool Create(const std::string& title);
    void SetMode(int width, int height, bool fullScreen, bool keepAspect);
    void UpdateLetterbox();
    void ApplyWindowedStyle();
    // From any thread; applied on the main thread.
    void SetTitle(const std::string& title);
    void ShowSystemCursor(bool show);

    // A client point in game coordinates: through the letterbox in full screen with keep
    // aspect, cut to integers; otherwise unchanged.
    void ClientToGame(int clientX, int clientY, int& gameX, int& gameY) const;

    PlatformWindow* Platform() const { return platform_.get(); }
    const std::string& LastError() const { return lastError_; }

    int gameWidth;
    int gameHeight;
    bool fullScreen = false;
    // Style options.
    bool decorated = true;
    bool resizable = false;
    bool minimizeBox = true;
    bool maximizeBox = false;
    float letterboxScale = 1.0f;
    float letterboxOffsetX = 0.0f;
    float letterboxOffsetY = 0.0f;
    bool keepAspect = false;
    int desktopWidth = 0;
    int desktopHeight = 0;

private:
    std::unique_ptr<PlatformWindow> platform_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // queued requests check it
    bool videoStarted_ = false;
    std::string lastError_;
};

}  // namespace ZAR
