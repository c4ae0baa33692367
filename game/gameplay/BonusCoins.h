#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/G_EFFECT_BASE.h"
#include "game/gameplay/GG_EFFECT_BONUS.h"

// The bonus coins of the running level: copies of the template, each driven by an effect of
// three steps one after another. The coin spins on its cell for the length of its animation,
// then flies with its trail to the end point, where it turns into the amount (and
// `onArrived` hears of it), which drifts and fades; then the copy is deleted.
class BonusCoins {
public:
    using Arrival = std::function<void(int32_t amount)>;

    BonusCoins() = default;
    ~BonusCoins();
    BonusCoins(const BonusCoins&) = delete;
    BonusCoins& operator=(const BonusCoins&) = delete;

    // A copy of the template with its textures, its coin playing at the point.
    GG_EFFECT_BONUS* Launch(const GG_EFFECT_BONUS& bonusTemplate, float x, float y, int32_t amount);
    // The steps, then every copy's trail and coin animation, by the frame delta.
    void Update();
    void Draw();
    void AcquireTextures();
    void ReleaseTextures();
    // Every coin and its effect goes, without their steps (a level closed or restarted).
    void Clear();

    size_t Count() const { return flights_.size(); }
    GG_EFFECT_BONUS* At(size_t index) const { return flights_[index].coin.get(); }

    Arrival onArrived;

private:
    struct Flight {
        std::unique_ptr<GG_EFFECT_BONUS> coin;
        int32_t amount = 0;
    };

    void Spun(GG_EFFECT_BONUS* coin);
    void Arrived(GG_EFFECT_BONUS* coin);
    void Faded(GG_EFFECT_BONUS* coin);
    Flight* Find(const GG_EFFECT_BONUS* coin);

    ZAR::EffectList effects_;
    std::vector<Flight> flights_;
};
