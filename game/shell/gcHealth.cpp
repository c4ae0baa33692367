#include "game/shell/gcHealth.h"

#include "engine/core/WallClock.h"
#include "game/shell/gcPlayer.h"

#include <limits>

namespace {

// Times come from the profiles file, so sums are taken wide and held within 64 bits.
using Wide = __int128;

int64_t Held(Wide value) {
    constexpr Wide kMin = std::numeric_limits<int64_t>::min();
    constexpr Wide kMax = std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(value < kMin ? kMin : value > kMax ? kMax : value);
}

}  // namespace

int32_t gcHealth::Maximum() const {
    return owner ? owner->GetItemCount("life") : 0;
}

bool gcHealth::LoseLife() {
    if (count <= 0) return false;
    --count;
    lossQueue.push_back(lossQueue.empty() ? ZAR::WallClockSeconds()
                                          : Held(Wide(lossQueue.back()) + refillInterval));
    Update();
    return true;
}

bool gcHealth::RefillOne() {
    if (count >= Maximum()) return false;
    ++count;
    if (!lossQueue.empty()) lossQueue.pop_front();
    Update();
    return true;
}

void gcHealth::RefillAll() {
    if (count < Maximum()) count = Maximum();
    lossQueue.clear();
    Update();
}

void gcHealth::Update() {
    // A loop rather than the refill's own update, so a long absence costs no deep recursion.
    while (true) {
        if (count >= Maximum()) {
            refilling = false;
            countdown = 0.0;
            lossQueue.clear();
            return;
        }
        if (lossQueue.empty()) {
            // Nothing is coming back: a raised maximum alone starts no refill.
            refilling = false;
            countdown = 0.0;
            return;
        }
        const int64_t now = ZAR::WallClockSeconds();
        const int64_t oldest = lossQueue.front();
        if (Wide(now) - oldest < refillInterval) {
            refilling = true;
            countdown = static_cast<double>(Wide(oldest) + refillInterval - now);
            return;
        }
        ++count;
        lossQueue.pop_front();
    }
}
