#pragma once

// Scopes that set a piece of the engine's global state for a test and put it back after.

#include <stdexcept>
#include <string>

#include "engine/core/ZS_FRAME_CLOCK.h"
#include "engine/math/Vector.h"
#include "engine/render/ZS_INPUT_STATE.h"

namespace testkit {

// Sets the frame delta (slot 0) for the object's life.
class FrameDeltaScope {
public:
    explicit FrameDeltaScope(float seconds);
    ~FrameDeltaScope();
    FrameDeltaScope(const FrameDeltaScope&) = delete;
    FrameDeltaScope& operator=(const FrameDeltaScope&) = delete;
    void Set(float seconds);

private:
    float saved_;
};

// A frame clock of its own at g_FrameClock whose time the test sets by hand (milliseconds,
// as the clock's last tick); the previous clock comes back at the end.
class FrameClockScope {
public:
    explicit FrameClockScope(uint32_t milliseconds = 0);
    ~FrameClockScope();
    FrameClockScope(const FrameClockScope&) = delete;
    FrameClockScope& operator=(const FrameClockScope&) = delete;
    void Set(uint32_t milliseconds) { clock_.lastTick = clock_.previousTick = milliseconds; }
    void Advance(uint32_t milliseconds) { Set(clock_.lastTick + milliseconds); }

private:
    ZAR::ZS_FRAME_CLOCK clock_;
    ZAR::ZS_FRAME_CLOCK* previous_;
};

// What a fatal load error throws inside a FatalLoadErrorsThrow scope; what() is the caption.
struct FatalLoad : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Fatal load errors throw FatalLoad instead of showing a box and ending the process.
class FatalLoadErrorsThrow {
public:
    FatalLoadErrorsThrow();
    ~FatalLoadErrorsThrow();
    FatalLoadErrorsThrow(const FatalLoadErrorsThrow&) = delete;
    FatalLoadErrorsThrow& operator=(const FatalLoadErrorsThrow&) = delete;
};

// An input state of its own at g_Input and g_PointerPosition for the object's life, with the
// changes widgets read: key counters, the typed character, the last key code, the pointer.
// The previous state comes back at the end.
class InputScope {
public:
    InputScope();
    ~InputScope();
    InputScope(const InputScope&) = delete;
    InputScope& operator=(const InputScope&) = delete;

    ZAR::ZS_INPUT_STATE& State() { return state_; }
    // A key or button press as the pump makes it (counter, typed character, last key code,
    // slot 14), and its release (slot 12).
    void Press(int32_t code, wchar_t typed = 0);
    void Release(int32_t code);
    // Sets a counter as it stands some passes after a press (2 to 125 held, 255 released).
    void SetKey(int32_t code, uint8_t counter);
    // The next update pass: counters advance and the pass's last key code is cleared.
    void NextPass();
    void MovePointer(int32_t x, int32_t y);

private:
    ZAR::ZS_INPUT_STATE state_;
    ZAR::ZS_INPUT_STATE* previous_;
    ZAR::ZS_VECTOR2i* previousPointer_;
};

// The engine's settings record (made when there is none, keeping the instances already made),
// windowed, with a desktop size.
struct EngineSettingsScope {
    EngineSettingsScope(int desktopWidth = 1280, int desktopHeight = 1024);
    void SetDesktop(int width, int height);
};

}  // namespace testkit
