#pragma once

#include <cstdint>
#include <vector>

namespace ZAR {

// One window-system event in the engine's terms (Win32 codes, client coordinates).
struct PlatformEvent {
    enum class Type {
        kKeyDown,
        kKeyUp,
        kPointerMove,
        kButtonDown,
        kButtonUp,
        kFocusLost,
        kFocusGained,
        kClose
    };

    Type type = Type::kKeyDown;
    int32_t code = 0;           // virtual-key code, or button 1 left, 2 right, 4 middle
    char32_t typed = 0;         // key down: the text event paired with it; 0 when none
    char32_t keyCharacter = 0;  // key down: the key's own character without shift; 0 none
    bool shift = false;         // key down: modifier state at the press
    bool capsLock = false;
    int32_t x = 0, y = 0;  // pointer and button events: client coordinates
};

// Takes every pending event from the window system, never waiting. A key press is paired
// with the text event that follows it in the same pass; keys and buttons without a Win32
// code are left out, and so are the system keys (the left Alt, F10, keys pressed with the
// left Alt held, and their releases), but Alt+F4 comes as a close request.
void PlatformPollEvents(std::vector<PlatformEvent>& events);

}  // namespace ZAR
