#pragma once

#include <string>

#include "game/gameplay/ControlServices.h"

namespace ZAR {
class ZCWindowManager;
class ZC_SOUND_LIBRARY;
}  // namespace ZAR

// The controls' windows and sounds over the game's window manager and sound library (either
// may be missing: then no window shows and no sound plays).
class WindowControlServices : public ControlServices {
public:
    WindowControlServices(ZAR::ZCWindowManager* windows, ZAR::ZC_SOUND_LIBRARY* sounds)
        : windows_(windows), sounds_(sounds) {}

    bool ShowWindow(const std::string& name) override;
    void HideWindow(const std::string& name) override;
    bool SetShowEndObserver(const std::string& name, ZAR::Closure<void()> observer) override;
    void PlaySound(const std::string& name) override;

private:
    ZAR::ZCWindowManager* windows_;
    ZAR::ZC_SOUND_LIBRARY* sounds_;
};
