#pragma once

#include <string>

#include "engine/scene/Closure.h"

// What the in-level controls need of the game beyond the level: windows by name and the
// sounds of the group "sounds". The game's shell fills it in over the window manager and the
// sound library; tests fake it.
class ControlServices {
public:
    // Shows the window (not at once); false when there is no window of that name.
    virtual bool ShowWindow(const std::string& name) = 0;
    // Hides the shown window of that name (not at once); nothing when none is shown.
    virtual void HideWindow(const std::string& name) = 0;
    // The observer the window of that name calls when its show transition ends, replacing the
    // one it had (an empty closure clears it); false, setting nothing, when there is no such
    // window. The observer may clear itself.
    virtual bool SetShowEndObserver(const std::string& name, ZAR::Closure<void()> observer) = 0;
    virtual void PlaySound(const std::string& name) = 0;

protected:
    ~ControlServices() = default;
};
