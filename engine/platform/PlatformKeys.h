#pragma once

#include <cstdint>

namespace ZAR {

// Win32 virtual-key code of an SDL key (keycode first, then the key's position for keys a
// layout names differently); 0 for keys Win32 has no code for.
int32_t VirtualKeyFromSdl(int32_t sdlKeycode, int32_t sdlScancode);

// The character a key types without shift (letters small), or 0; tab, enter, backspace and
// escape give their control characters.
char32_t KeyCharacterFromSdl(int32_t sdlKeycode);

// Engine button code of an SDL mouse button: left 1, right 2, middle 4; 0 for others.
int32_t ButtonFromSdl(int sdlButton);

}  // namespace ZAR
