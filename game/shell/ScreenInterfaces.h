#pragma once

#include <cstdint>

namespace ZAR {
class G_TROPHY;
}
struct gcLevelResult;

// What the game object asks of the screens that are built on their own. A window class of
// the screens implements the interface beside ZCWindow; the game finds the window by name and
// uses it only when it is of that class.

// The trophy pop-up ("Trophy_Get"): the trophies still to show.
class TrophyShowcase {
public:
    virtual void AddTrophy(ZAR::G_TROPHY* trophy) = 0;

protected:
    ~TrophyShowcase() = default;
};

// The offer wall ("Offerwall"): the networks whose offers may be claimed.
class OfferwallQueue {
public:
    virtual void QueueNetwork(int32_t networkId) = 0;

protected:
    ~OfferwallQueue() = default;
};

// The level result windows ("GP_Finish", "Tutorial_Finish"): the counters of the level won,
// read while the window shows.
class LevelResultWindow {
public:
    virtual void SetResult(const gcLevelResult* result) = 0;

protected:
    ~LevelResultWindow() = default;
};
