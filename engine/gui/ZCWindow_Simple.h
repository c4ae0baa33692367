#pragma once

#include "engine/gui/ZCWindow.h"

namespace ZAR {

// A window without behaviour of its own: what it shows and does comes from its description
// (the full-screen fade among others).
class ZCWindow_Simple : public ZCWindow {
public:
    static constexpr const char* kType = "G_WINDOW_SIMPLE";

    void OnButton(int32_t widgetId) override { (void)widgetId; }
};

}  // namespace ZAR
