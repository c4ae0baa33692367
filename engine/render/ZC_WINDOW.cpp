/*
 * Keeps the game size, screen mode and letterbox in step with the platform window, and maps
 * pointer positions back to game coordinates. The constructor starts video, Create makes and shows
 * the window, and SetMode stores the mode, applies it and then updates the letterbox that
 * ClientToGame reads. Title and cursor changes are handed to the main thread.
 */
#include "engine/render/ZC_WINDOW.h"

#include "engine/core/MainThread.h"
#include "engine/math/Matrix.h"
#include "engine/platform/PlatformWindow.h"

namespace ZAR {

ZC_WINDOW::ZC_WINDOW(int width, int height) : gameWidth(width), gameHeight(height) {
    videoStarted_ = PlatformWindow::StartVideo(&lastError_);
    if (videoStarted_) PlatformWindow::DesktopSize(desktopWidth, desktopHeight);
}

ZC_WINDOW::~ZC_WINDOW() = default;

bool ZC_WINDOW::Create(const std::string& title) {
    if (!videoStarted_) return false;
    platform_ = PlatformWindow::Create(title, gameWidth, gameHeight, &lastError_);
    if (!platform_) return false;
    ApplyWindowedStyle();
    // Before Create, SetMode only stores its values; here they reach the platform window before it
    // is shown.
    SetMode(gameWidth, gameHeight, fullScreen, keepAspect);
    platform_->Show();
    return true;
}

void ZC_WINDOW::ApplyWindowedStyle() {
    if (fullScreen || !platform_) return;
    // SDL has no separate minimize and maximize boxes: a border and resizing are all it sets.
    platform_->SetStyle(decorated, decorated && resizable);
}

void ZC_WINDOW::SetMode(int width, int height, bool full, bool keep) {
    gameWidth = width;
    gameHeight = height;
    fullScreen = full;
    keepAspect = keep;
    if (platform_) {
        if (fullScreen) {
            // The desktop of the display the window is on, not always the first one.
            platform_->DisplaySize(desktopWidth, desktopHeight);
            platform_->SetFullScreenDesktop();
        } else {
            ApplyWindowedStyle();
            platform_->SetWindowed(gameWidth, gameHeight);
        }
    }
    UpdateLetterbox();
}

void ZC_WINDOW::UpdateLetterbox() {
    // In a window the old letterbox values stay, and ClientToGame does not use them there.
    if (!fullScreen) return;
    if (gameWidth == desktopWidth && gameHeight == desktopHeight) {
        letterboxScale = 1.0f;
        letterboxOffsetX = letterboxOffsetY = 0.0f;
        return;
    }
    const LetterboxGeometry box = ComputeLetterbox(float(gameWidth), float(gameHeight),
                                                   float(desktopWidth), float(desktopHeight));
    letterboxScale = box.scale;
    letterboxOffsetX = box.offsetX;
    letterboxOffsetY = box.offsetY;
}

void ZC_WINDOW::SetTitle(const std::string& title) {
    // The task may run after this window is destroyed, so it checks alive_ before it touches any
    // member.
    std::weak_ptr<int> alive = alive_;
    RunOnMainThread([this, alive, title] {
        if (!alive.expired() && platform_) platform_->SetTitle(title);
    });
}

void ZC_WINDOW::ShowSystemCursor(bool show) {
    RunOnMainThread([show] { PlatformWindow::ShowCursor(show); });
}

void ZC_WINDOW::ClientToGame(int clientX, int clientY, int& gameX, int& gameY) const {
    if (fullScreen && keepAspect && letterboxScale != 0.0f) {
        // Undoes the letterbox: with a scale of 1.5 and an offset of 240, client x 540 becomes
        // game x 200. Positions on the bars fall outside the game's area and are not clamped.
        gameX = int((float(clientX) - letterboxOffsetX) / letterboxScale);
        gameY = int((float(clientY) - letterboxOffsetY) / letterboxScale);
    } else {
        gameX = clientX;
        gameY = clientY;
    }
}

}  // namespace ZAR
