/*
 * Translates SDL key and mouse button identifiers into the numeric codes and characters the engine
 * counts and types with. A key press takes two independent routes: one gives a virtual-key code,
 * trying the keycode table and then the position table, and the other gives the character typed
 * without modifiers. The functions keep no state and depend on their arguments alone, and each
 * answers 0 for input it does not map.
 */
#include "engine/platform/PlatformKeys.h"

#include <SDL.h>

namespace ZAR {
namespace {

// Looks a key up by what the active layout prints on it. Zero means no match and sends
// VirtualKeyFromSdl on to the position table, so a new entry here takes precedence over the
// position.
int32_t FromKeycode(SDL_Keycode key) {
    // SDL letter keycodes are the small ASCII letters, while the virtual-key codes are the
    // capitals: 'c' is 99 - 97 = 2 past 'a' and gives 67, 'C'.
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return 112 + (key - SDLK_F1);
    // SDL numbers F13 to F24 apart from F1 to F12, so one range over both would be wrong. The
    // results still join up: F12 gives 123 and F13 gives 124.
    if (key >= SDLK_F13 && key <= SDLK_F24) return 124 + (key - SDLK_F13);
    // SDL places keypad 0 after keypad 9, so 0 has its own case below. Num lock plays no part
    // here.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return 97 + (key - SDLK_KP_1);
    switch (key) {
        case SDLK_BACKSPACE:
            return 8;
        case SDLK_TAB:
            return 9;
        case SDLK_CLEAR:
            return 12;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return 13;
        // Left and right modifiers share one code, so callers cannot tell the sides apart.
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return 16;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return 17;
        case SDLK_LALT:
        case SDLK_RALT:
            return 18;
        case SDLK_PAUSE:
            return 19;
        case SDLK_CAPSLOCK:
            return 20;
        case SDLK_ESCAPE:
            return 27;
        case SDLK_SPACE:
            return 32;
        case SDLK_PAGEUP:
            return 33;
        case SDLK_PAGEDOWN:
            return 34;
        case SDLK_END:
            return 35;
        case SDLK_HOME:
            return 36;
        case SDLK_LEFT:
            return 37;
        case SDLK_UP:
            return 38;
        case SDLK_RIGHT:
            return 39;
        case SDLK_DOWN:
            return 40;
        case SDLK_PRINTSCREEN:
            return 44;
        case SDLK_INSERT:
            return 45;
        case SDLK_DELETE:
            return 46;
        case SDLK_LGUI:
            return 91;
        case SDLK_RGUI:
            return 92;
        case SDLK_APPLICATION:
            return 93;
        case SDLK_KP_0:
            return 96;
        case SDLK_KP_MULTIPLY:
            return 106;
        case SDLK_KP_PLUS:
            return 107;
        case SDLK_KP_MINUS:
            return 109;
        case SDLK_KP_PERIOD:
            return 110;
        case SDLK_KP_DIVIDE:
            return 111;
        case SDLK_NUMLOCKCLEAR:
            return 144;
        case SDLK_SCROLLLOCK:
            return 145;
        case SDLK_SEMICOLON:
            return 186;
        case SDLK_EQUALS:
        // Covers layouts where plus is the unshifted character of a key.
        case SDLK_PLUS:
            return 187;
        case SDLK_COMMA:
            return 188;
        case SDLK_MINUS:
            return 189;
        case SDLK_PERIOD:
            return 190;
        case SDLK_SLASH:
            return 191;
        case SDLK_BACKQUOTE:
            return 192;
        case SDLK_LEFTBRACKET:
            return 219;
        case SDLK_BACKSLASH:
            return 220;
        case SDLK_RIGHTBRACKET:
            return 221;
        case SDLK_QUOTE:
            return 222;
        default:
            return 0;
    }
}

// Keys whose character depends on the layout: the code of the US key at that position.
int32_t FromScancode(SDL_Scancode code) {
    // Reached only when the keycode had no match, as with a Cyrillic letter: the key at the US A
    // position then still gives 'A'.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return 'A' + (code - SDL_SCANCODE_A);
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return '1' + (code - SDL_SCANCODE_1);
    switch (code) {
        // SDL's scancode for 0 follows the one for 9, outside the range above.
        case SDL_SCANCODE_0:
            return '0';
        case SDL_SCANCODE_SEMICOLON:
            return 186;
        case SDL_SCANCODE_EQUALS:
            return 187;
        case SDL_SCANCODE_COMMA:
            return 188;
        case SDL_SCANCODE_MINUS:
            return 189;
        case SDL_SCANCODE_PERIOD:
            return 190;
        case SDL_SCANCODE_SLASH:
            return 191;
        case SDL_SCANCODE_GRAVE:
            return 192;
        case SDL_SCANCODE_LEFTBRACKET:
            return 219;
        case SDL_SCANCODE_BACKSLASH:
            return 220;
        case SDL_SCANCODE_RIGHTBRACKET:
            return 221;
        case SDL_SCANCODE_APOSTROPHE:
            return 222;
        case SDL_SCANCODE_NONUSBACKSLASH:
            return 226;
        default:
            return 0;
    }
}

}  // namespace

// On a German layout the u-umlaut key has keycode 252, which FromKeycode does not know; its
// position is the US left bracket, so the result is 219.
int32_t VirtualKeyFromSdl(int32_t keycode, int32_t scancode) {
    const int32_t code = FromKeycode(SDL_Keycode(keycode));
    return code ? code : FromScancode(SDL_Scancode(scancode));
}

char32_t KeyCharacterFromSdl(int32_t keycode) {
    if (keycode >= SDLK_KP_1 && keycode <= SDLK_KP_9) return U'1' + char32_t(keycode - SDLK_KP_1);
    // Keypad keycodes carry SDL's scancode bit, which the printable test below rejects, so they
    // must be matched first. Delete is 127 without that bit and needs its own exclusion there.
    switch (keycode) {
        case SDLK_BACKSPACE:
            return 8;
        case SDLK_TAB:
            return 9;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return 13;
        case SDLK_ESCAPE:
            return 27;
        case SDLK_KP_0:
            return U'0';
        case SDLK_KP_MULTIPLY:
            return U'*';
        case SDLK_KP_PLUS:
            return U'+';
        case SDLK_KP_MINUS:
            return U'-';
        case SDLK_KP_PERIOD:
            return U'.';
        case SDLK_KP_DIVIDE:
            return U'/';
        default:
            break;
    }
    // Printable keys carry their character as the keycode.
    if (keycode >= 32 && keycode != SDLK_DELETE && (keycode & SDLK_SCANCODE_MASK) == 0 &&
        keycode <= 0x10FFFF)
        return char32_t(keycode);
    // Arrows, function keys and modifiers end here, since their keycodes carry the scancode bit.
    return 0;
}

// SDL numbers middle 2 and right 3, so the value cannot pass straight through. The key tables
// return no nonzero code below 8, so buttons never collide with keys in ZS_INPUT_STATE::keys.
int32_t ButtonFromSdl(int button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 1;
        case SDL_BUTTON_RIGHT:
            return 2;
        case SDL_BUTTON_MIDDLE:
            return 4;
        default:
            return 0;
    }
}

}  // namespace ZAR
