#pragma once

namespace ZAR {

class ZC_WINDOW;
struct PlatformEvent;
struct ZS_INPUT_STATE;

// Empties the window system's queue, never waiting: each event in order updates the input
// state and raises its slot (11 close, 12 release, 13 focus lost, 14 press, 15 focus gained,
// 16 pointer moved). Uses the engine's input state and window.
void PumpMessages();
void PumpMessages(ZS_INPUT_STATE& input, const ZC_WINDOW* window);

// One event: the counters change before the slot is raised.
void HandlePlatformEvent(ZS_INPUT_STATE& input, const ZC_WINDOW* window,
                         const PlatformEvent& event);

}  // namespace ZAR
