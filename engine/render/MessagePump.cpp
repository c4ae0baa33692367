#include "engine/render/MessagePump.h"

#include <vector>

#include "engine/core/Instances.h"
#include "engine/core/ZS_ENGINE_CALLBACKS.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/render/ZC_WINDOW.h"
#include "engine/render/ZS_INPUT_STATE.h"

namespace ZAR {
namespace {

void PointerAt(ZS_INPUT_STATE& input, const ZC_WINDOW* window, int x, int y) {
    int gameX = x, gameY = y;
    if (window) window->ClientToGame(x, y, gameX, gameY);
    input.MovePointer(gameX, gameY);
}

// Button events carry the pointer too; a changed position counts as a move (no slot).
void RefreshPointer(ZS_INPUT_STATE& input, const ZC_WINDOW* window, int x, int y) {
    int gameX = x, gameY = y;
    if (window) window->ClientToGame(x, y, gameX, gameY);
    if (gameX != input.pointer.x || gameY != input.pointer.y) input.MovePointer(gameX, gameY);
}

// What a key press typed: the text paired with it, else the key's character by the
// capital rule.
wchar_t TypedBy(const PlatformEvent& event, uint8_t capsEntry) {
    if (event.typed) return wchar_t(event.typed);
    return ApplyCapitalRule(wchar_t(event.keyCharacter), capsEntry);
}

}  // namespace

void HandlePlatformEvent(ZS_INPUT_STATE& input, const ZC_WINDOW* window,
                         const PlatformEvent& event) {
    using Type = PlatformEvent::Type;
    switch (event.type) {
        case Type::kKeyDown:
            input.keys[ZS_INPUT_STATE::kCapsLock] = event.capsLock != event.shift ? 1 : 0;
            input.OnKeyDown(event.code, TypedBy(event, input.keys[ZS_INPUT_STATE::kCapsLock]));
            break;
        case Type::kKeyUp:
            input.OnKeyUp(event.code);
            break;
        case Type::kButtonUp:
            RefreshPointer(input, window, event.x, event.y);
            input.OnKeyUp(event.code);
            break;
        case Type::kPointerMove:
            PointerAt(input, window, event.x, event.y);
            RaiseSlot(kSlotPointerMoved);
            break;
        case Type::kButtonDown:
            RefreshPointer(input, window, event.x, event.y);
            input.OnKeyDown(event.code, 0);
            break;
        case Type::kFocusLost:
            RaiseSlot(kSlotFocusLost);
            break;
        case Type::kFocusGained:
            RaiseSlot(kSlotFocusGained);
            break;
        case Type::kClose:
            RaiseSlot(kSlotClose);
            break;
    }
}

void PumpMessages(ZS_INPUT_STATE& input, const ZC_WINDOW* window) {
    // Its own list: a handler may pump again (stepping the engine) while this one runs.
    std::vector<PlatformEvent> events;
    PlatformPollEvents(events);
    for (const PlatformEvent& event : events) HandlePlatformEvent(input, window, event);
}

void PumpMessages() {
    if (g_Input) PumpMessages(*g_Input, g_Window);
}

}  // namespace ZAR
