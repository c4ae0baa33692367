#pragma once

#include <cstdint>

// The hub events the options window fires (no payload) and the game object handles.
namespace option_events {

enum Event : int32_t {
    kSoundVolume = 0,
    kMusicVolume = 1,
    kDisplayMode = 2,
    kCursorMode = 3,
};

}  // namespace option_events
