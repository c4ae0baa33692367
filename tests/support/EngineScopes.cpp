/*
 * Swaps pieces of the engine's global state for a test. The delta, clock and input scopes save the
 * old value or pointer when made and write it back when destroyed, so nested scopes of one kind
 * must end in the reverse of the order they began. The clock and input scopes install the address
 * of their own member, so nothing may keep that pointer after the scope ends. The settings scope
 * has no destructor: what it writes stays for whatever runs next.
 */
#include "tests/support/EngineScopes.h"

#include "engine/core/FatalLoadError.h"
#include "engine/core/Instances.h"
#include "engine/core/ZS_ENGINE_CALLBACKS.h"
#include "engine/core/ZS_ENGINE_SETTINGS.h"
#include "engine/loop/Engine.h"

namespace testkit {

using namespace ZAR;

FrameDeltaScope::FrameDeltaScope(float seconds) : saved_(g_EngineCallbacks.frameDelta) {
    Set(seconds);
}

FrameDeltaScope::~FrameDeltaScope() {
    g_EngineCallbacks.frameDelta = saved_;
}

void FrameDeltaScope::Set(float seconds) {
    g_EngineCallbacks.frameDelta = seconds;
}

FrameClockScope::FrameClockScope(uint32_t milliseconds) : previous_(g_FrameClock) {
    // Set before it is installed, so the engine never sees this clock without the given time.
    Set(milliseconds);
    g_FrameClock = &clock_;
}

FrameClockScope::~FrameClockScope() {
    g_FrameClock = previous_;
}

FatalLoadErrorsThrow::FatalLoadErrorsThrow() {
    SetFatalLoadErrorHandlerForTesting(
        [](const std::string& caption) { throw FatalLoad(caption); });
}

FatalLoadErrorsThrow::~FatalLoadErrorsThrow() {
    // An earlier handler is not put back: an empty one is left, so an outer scope of this kind
    // loses its handler when an inner one ends.
    SetFatalLoadErrorHandlerForTesting({});
}

InputScope::InputScope() : previous_(g_Input), previousPointer_(g_PointerPosition) {
    g_Input = &state_;
    g_PointerPosition = &state_.pointer;
}

InputScope::~InputScope() {
    g_Input = previous_;
    g_PointerPosition = previousPointer_;
}

void InputScope::Press(int32_t code, wchar_t typed) {
    state_.OnKeyDown(code, typed);
}

void InputScope::Release(int32_t code) {
    state_.OnKeyUp(code);
}

void InputScope::SetKey(int32_t code, uint8_t counter) {
    // The cast keeps the low 8 bits, so code 0x101 lands on entry 1. The counter is written
    // straight in, without OnKeyDown, so no key press is reported.
    state_.keys[uint8_t(code)] = counter;
}

void InputScope::NextPass() {
    state_.Advance();
}

void InputScope::MovePointer(int32_t x, int32_t y) {
    state_.MovePointer(x, y);
}

EngineSettingsScope::EngineSettingsScope(int desktopWidth, int desktopHeight) {
    if (!ZAR::g_Settings) {
        // Making the record clears the instances: those already made (a GL test's device)
        // stay.
        ZS_INPUT_STATE* input = g_Input;
        ZC_WINDOW* window = g_Window;
        ZC_RENDER_DEVICE* device = g_RenderDevice;
        ZS_FRAME_CLOCK* clock = g_FrameClock;
        ZC_SOUND_SYSTEM* sound = g_SoundSystem;
        ZC_RESOURCE_REPOSITORY* repository = g_Repository;
        // Another global that has to survive this call needs the same pair of lines: a copy before
        // it and a write after it.
        EngineGlobalsInit();
        g_Input = input;
        g_Window = window;
        g_RenderDevice = device;
        g_FrameClock = clock;
        g_SoundSystem = sound;
        g_Repository = repository;
    }
    ZAR::g_Settings->fullScreen = false;
    ZAR::g_Settings->keepAspect = false;
    SetDesktop(desktopWidth, desktopHeight);
}

void EngineSettingsScope::SetDesktop(int width, int height) {
    ZAR::g_Settings->desktopWidth = width;
    ZAR::g_Settings->desktopHeight = height;
}

}  // namespace testkit
