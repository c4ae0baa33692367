#include "tests/support/EngineScopes.h"

#include "engine/core/FatalLoadError.h"
#include "engine/core/Instances.h"
#include "engine/core/ZS_ENGINE_CALLBACKS.h"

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
    state_.keys[uint8_t(code)] = counter;
}

void InputScope::NextPass() {
    state_.Advance();
}

void InputScope::MovePointer(int32_t x, int32_t y) {
    state_.MovePointer(x, y);
}

}  // namespace testkit
