#pragma once

#include <cstdint>
#include <deque>

class gcPlayer;

// A profile's lives: lost one at a time, each coming back one refill interval after the one
// before it. Times are wall-clock seconds since 1970 (PlatformWallSeconds), 64 bits wide.
class gcHealth {
public:
    // At 0 lives nothing changes (false). Otherwise one life less and one loss queued: now, or
    // the newest queued time plus the interval, so the losses form a chain.
    bool LoseLife();
    // At the maximum nothing changes (false). Otherwise one life more; the oldest queued loss
    // is taken off, so the next life is due one interval after it.
    bool RefillOne();
    // At the maximum: not refilling, countdown 0 and the queue cleared. Otherwise every life
    // that is due comes back and the countdown measures to the next one; with no loss left
    // queued nothing is refilling (buying a higher maximum gives no lives by itself).
    void Update();
    // Every life back at once: the maximum, no loss queued, nothing refilling.
    void RefillAll();

    // The owner's count of the store item "life"; 0 without an owner.
    int32_t Maximum() const;

    bool refilling = false;
    int32_t count = 0;
    int64_t refillInterval = 0;
    double countdown = 0.0;
    gcPlayer* owner = nullptr;
    std::deque<int64_t> lossQueue;  // oldest first
};
