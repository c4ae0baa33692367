#pragma once

#include <cstdint>

#include "engine/math/Vector.h"

namespace ZAR {

// Key counters by Win32 virtual-key code (buttons: 1 left, 2 right, 4 middle): 0 up, 1
// pressed in this pass, 2 to 125 held, 255 (-1 as a signed byte) released in this pass. The
// entry of code 20 (caps lock) is not a counter: it is 1 while exactly one of caps lock and
// shift is active, as seen at the last key press.
struct ZS_INPUT_STATE {
    static constexpr int kCapsLock = 20;
    static constexpr uint8_t kReleased = 255;

    uint8_t keys[256] = {};
    wchar_t typedCharacter = 0;   // what the last key press typed; 0 when nothing
    int32_t lastKeyCode = 0;      // the last key or button pressed in this pass; 0 when none
    ZS_VECTOR2i pointer;          // game coordinates
    ZS_VECTOR2i previousPointer;  // the position before the last move

    // A counter read as a signed byte: -1 in the pass in which the key was released.
    int8_t Key(int code) const { return int8_t(keys[uint8_t(code)]); }

    // Once per update pass, before the pump.
    void Advance();
    // A key or button press: counts it, stores what it typed unless it is a control key,
    // and raises slot 14 with the code.
    void OnKeyDown(int32_t code, wchar_t typed);
    // A release: the counter becomes 255 (not for caps lock); raises slot 12 with the code.
    void OnKeyUp(int32_t code);
    // A new pointer position; the old one becomes the previous position.
    void MovePointer(int32_t x, int32_t y);
};

// Keys that type nothing: backspace, enter, shift, control, caps lock, escape, end, home,
// the four arrows, insert and delete. Defined for every code.
bool IsControlKey(int32_t code);

// The letter rule for a key without text of its own: capitals exactly when the caps-lock
// entry is 1 (shift or caps lock, not both).
wchar_t ApplyCapitalRule(wchar_t character, uint8_t capsEntry);

}  // namespace ZAR
