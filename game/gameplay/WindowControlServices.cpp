/*
 * Passes the controls' requests on to the window manager and the sound library, and turns a null
 * pointer to either into a false result or no action.
 */
#include "game/gameplay/WindowControlServices.h"

#include "engine/gui/ZCWindow.h"
#include "engine/gui/ZCWindowManager.h"
#include "engine/sound/ZC_SOUND_LIBRARY.h"

bool WindowControlServices::ShowWindow(const std::string& name) {
    return windows_ && windows_->Show(name, false) != nullptr;
}

void WindowControlServices::HideWindow(const std::string& name) {
    if (ZAR::ZCWindow* window = windows_ ? windows_->FindActiveWindow(name) : nullptr)
        window->Hide(false);
}

bool WindowControlServices::SetShowEndObserver(const std::string& name,
                                               ZAR::Closure<void()> observer) {
    ZAR::ZCWindow* window = windows_ ? windows_->FindWindow(name) : nullptr;
    if (!window) return false;
    // Takes the place of the observer the window had before; the two are not chained.
    window->observers.showEnd = observer;
    return true;
}

void WindowControlServices::PlaySound(const std::string& name) {
    if (sounds_) sounds_->PlaySound(name);
}
