/*
 * Builds SDL events by hand and puts them in SDL's own queue. The push functions start from a
 * zeroed event, fill in the fields of its kind, stamp it with the id from WindowId and hand it to
 * Push. They return nothing to the caller: the events wait in the queue, in the order of the
 * calls, until the queue is read.
 */
#include "tests/support/SdlInput.h"

#include <SDL.h>

#include <cstring>

namespace testkit {
namespace {

// Keyboard focus wins over mouse focus; with neither the id is 0, which SDL gives to no window.
Uint32 WindowId() {
    SDL_Window* window = SDL_GetKeyboardFocus();
    if (!window) window = SDL_GetMouseFocus();
    return window ? SDL_GetWindowID(window) : 0;
}

// Does nothing while SDL's event subsystem is down. SDL copies the event, so the callers can pass
// a local.
void Push(SDL_Event& event) {
    if (SDL_WasInit(SDL_INIT_EVENTS)) SDL_PushEvent(&event);
}

}  // namespace

void PushPointerMove(int32_t x, int32_t y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = WindowId();
    event.motion.x = x;
    event.motion.y = y;
    Push(event);
}

void PushButton(int32_t button, bool down, int32_t x, int32_t y) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = WindowId();
    // Code 2 becomes right and 4 middle; every other code, 1 included, becomes left.
    event.button.button = button == 2 ? SDL_BUTTON_RIGHT : button == 4 ? SDL_BUTTON_MIDDLE
                                                                        : SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    Push(event);
}

void PushKey(int32_t sdlKey, bool down, const std::string& typedUtf8) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = WindowId();
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = sdlKey;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(sdlKey);
    Push(event);
    // The text event follows its key press in the queue; a release ignores typedUtf8.
    if (!down || typedUtf8.empty()) return;
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = event.key.windowID;
    // Copies at most one byte less than the buffer, so the zeroed event supplies the terminator;
    // longer text is cut there.
    std::strncpy(text.text.text, typedUtf8.c_str(), sizeof(text.text.text) - 1);
    Push(text);
}

void PushFocus(bool gained) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = WindowId();
    event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    Push(event);
}

void PushClose() {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = WindowId();
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    Push(event);
}

}  // namespace testkit
