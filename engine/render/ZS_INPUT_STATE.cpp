/*
 * Turns key, button and pointer events into counters and positions that the rest of a pass can
 * read. Advance has to run before the pass's events: it ages the counters and clears the last key
 * and the typed character, which OnKeyDown then fills again. Presses and releases also raise a
 * callback slot, after the state is stored, so a handler reads the new values.
 */
#include "engine/render/ZS_INPUT_STATE.h"

#include "engine/core/ZS_ENGINE_CALLBACKS.h"

namespace ZAR {

namespace {

// A raise with the code 0 passes the record's user value instead.
void RaiseWithCode(int slot, int32_t code) {
    if (code == 0)
        RaiseSlot(slot);
    else
        RaiseSlot(slot, code);
}

}  // namespace

bool IsControlKey(int32_t code) {
    switch (code) {
        case 8:
        case 13:
        case 16:
        case 17:
        case 20:
        case 27:
        case 35:
        case 36:
        case 37:
        case 38:
        case 39:
        case 40:
        case 45:
        case 46:
            return true;
        default:
            return false;
    }
}

// With the entry at 1, 'a' becomes 'A'; at 0, 'A' becomes 'a'. Digits and letters beyond ASCII
// pass unchanged.
wchar_t ApplyCapitalRule(wchar_t c, uint8_t capsEntry) {
    const bool capitals = (capsEntry & 1) != 0;
    if (capitals && c >= L'a' && c <= L'z') return wchar_t(c - L'a' + L'A');
    if (!capitals && c >= L'A' && c <= L'Z') return wchar_t(c - L'A' + L'a');
    return c;
}

void ZS_INPUT_STATE::Advance() {
    typedCharacter = 0;
    lastKeyCode = 0;
    for (int code = 0; code < 256; ++code) {
        uint8_t& counter = keys[code];
        if (counter == kReleased) {
            counter = 0;
        } else if (code != kCapsLock && counter != 0) {
            ++counter;
            // A held key goes from 125 back to 2, not to 1, so it does not look freshly pressed.
            if (counter > 125) counter = 2;
        }
    }
}

void ZS_INPUT_STATE::OnKeyDown(int32_t code, wchar_t typed) {
    lastKeyCode = code;
    const uint8_t index = uint8_t(code);
    if (code != kCapsLock) {
        // Above 120 the counter starts again at 2; 255 (released) wraps to 0.
        const uint8_t next = uint8_t(keys[index] + 1);
        keys[index] = next > 121 ? 2 : next;
    }
    if (!IsControlKey(code)) typedCharacter = typed;
    RaiseWithCode(kSlotKeyDown, code);
}

void ZS_INPUT_STATE::OnKeyUp(int32_t code) {
    if (code != kCapsLock) keys[uint8_t(code)] = kReleased;
    RaiseWithCode(kSlotKeyUp, code);
}

void ZS_INPUT_STATE::MovePointer(int32_t x, int32_t y) {
    previousPointer = pointer;
    pointer.x = x;
    pointer.y = y;
}

}  // namespace ZAR
