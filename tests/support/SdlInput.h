#pragma once

// A player's devices for whole runs of the game: events pushed into SDL's queue, which the
// engine's next pass reads as it reads the window system's own. Coordinates are the window's
// client coordinates (the game's 1024 by 768 in a window of that size).

#include <cstdint>
#include <string>

namespace testkit {

void PushPointerMove(int32_t x, int32_t y);
// Button 1 left, 2 right (the engine's codes).
void PushButton(int32_t button, bool down, int32_t x, int32_t y);
// A key by its SDL key code (SDLK_...), pressed or released; a press may carry the text that
// the key types, paired with it as the window system pairs them.
void PushKey(int32_t sdlKey, bool down, const std::string& typedUtf8 = "");
void PushFocus(bool gained);
// The window's close button.
void PushClose();

}  // namespace testkit
