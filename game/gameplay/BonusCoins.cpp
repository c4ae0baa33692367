/*
 * Runs the flights of bonus coins, each a heap copy of a template paired with an effect that moves
 * it and calls back at the end of each step. Launch builds both; Update then advances the effects,
 * whose callbacks go through Spun, Arrived and Faded in that order. The copies belong to flights_,
 * while the effects hold raw pointers into them, so a copy must not go while its effect still has
 * steps to run.
 */
#include "game/gameplay/BonusCoins.h"

#include <algorithm>

#include "engine/math/Vector.h"
#include "engine/scene/BotMoveBezier.h"
#include "engine/scene/ZC_BOT_COLOR.h"
#include "engine/scene/ZC_BOT_MOVE_ON.h"
#include "engine/scene/ZC_BOT_SLEEP.h"

namespace {

constexpr uint32_t kFaded = 0x00FFFFFF;

// The coin animation plays through once before the coin leaves its cell.
float SpinTime(const ZAR::G_ANIMATION& coin) {
    // A coin of 20 frames at 10 frames per second waits 2 s; without a rate it leaves at once.
    return coin.fps > 0.0f ? static_cast<float>(coin.FrameCount()) / coin.fps : 0.0f;
}

}  // namespace

BonusCoins::~BonusCoins() {
    // Members are destroyed in reverse order of declaration, which would delete the coins before
    // the effects that point into them. Clear keeps the needed order.
    Clear();
}

GG_EFFECT_BONUS* BonusCoins::Launch(const GG_EFFECT_BONUS& bonusTemplate, float x, float y,
                                    int32_t amount) {
    auto coin = std::make_unique<GG_EFFECT_BONUS>(bonusTemplate);
    // This pointer stays valid when flights_ grows, because the vector moves only the owning
    // pointers and not the coins themselves.
    GG_EFFECT_BONUS* const launched = coin.get();
    launched->AcquireTextures();
    launched->coinAnimation.transform->posX = x;
    launched->coinAnimation.transform->posY = y;
    launched->coinAnimation.Restart();
    flights_.push_back({std::move(coin), amount});

    const BonusFlight& flight = launched->flight;
    auto* effect = new ZAR::G_EFFECT_T<GG_EFFECT_BONUS*>();
    // LastTrack refers to the step just added, so each AddStep must be followed directly by the
    // bots that belong to it.
    effect->AddStep<&BonusCoins::Spun>(launched, this);
    effect->LastTrack().Add(new ZAR::ZC_BOT_SLEEP(SpinTime(launched->coinAnimation)));
    effect->AddStep<&BonusCoins::Arrived>(launched, this);
    // The middle point of the curve lies in the coin's own column. With y at 300 and a deflection
    // of -200 it is at y 100, and the coin sets out vertically before it bends toward the end
    // point.
    effect->LastTrack().Add(new ZAR::ZC_BOT_MOVE_QUADBEZIER(
        launched->coinAnimation.transform, ZAR::ZS_VECTOR3{x, y + flight.deflection, 0.0f},
        ZAR::ZS_VECTOR3{flight.endPosition.x, flight.endPosition.y, 0.0f}, 0.0f, flight.speed));
    effect->AddStep<&BonusCoins::Faded>(launched, this);
    // The move and the colour change share one step and one duration, so the text stops drifting
    // just as its fade ends.
    effect->LastTrack().Add(new ZAR::ZC_BOT_MOVE_ON(
        flight.motionTime, 0.0f, &launched->textTransform, flight.endOffset.x, flight.endOffset.y));
    effect->LastTrack().Add(
        new ZAR::ZC_BOT_COLOR_ZS(flight.motionTime, &launched->textStyle.color, kFaded));
    effects_.Add(effect);
    // The caller gets a pointer it does not own; it is dead once the coin has faded or Clear has
    // run.
    return launched;
}

void BonusCoins::Update() {
    // The effects go first because a finished step can erase an entry of flights_, which must not
    // happen inside the loop below.
    ZAR::UpdateEffects(effects_);
    for (Flight& flight : flights_) flight.coin->Update();
}

void BonusCoins::Draw() {
    for (Flight& flight : flights_) flight.coin->Draw();
}

void BonusCoins::AcquireTextures() {
    for (Flight& flight : flights_) flight.coin->AcquireTextures();
}

void BonusCoins::ReleaseTextures() {
    for (Flight& flight : flights_) flight.coin->ReleaseTextures();
}

void BonusCoins::Clear() {
    // The effects first: their bots point into the coins.
    ZAR::DeleteEffects(effects_);
    flights_.clear();
}

// The result points into the vector, so it must not be kept across a launch, a fade or Clear.
BonusCoins::Flight* BonusCoins::Find(const GG_EFFECT_BONUS* coin) {
    const auto found = std::find_if(flights_.begin(), flights_.end(),
                                    [coin](const Flight& f) { return f.coin.get() == coin; });
    return found == flights_.end() ? nullptr : &*found;
}

void BonusCoins::Spun(GG_EFFECT_BONUS* coin) {
    coin->StartFollow();
}

void BonusCoins::Arrived(GG_EFFECT_BONUS* coin) {
    const Flight* flight = Find(coin);
    if (!flight) return;
    // The amount is copied out, so nothing depends on the flight entry once the listener runs.
    const int32_t amount = flight->amount;
    coin->SetValue(amount);
    // Last: the listener may clear every coin.
    if (onArrived) onArrived(amount);
}

void BonusCoins::Faded(GG_EFFECT_BONUS* coin) {
    // The match is by address, so coins with equal amounts are told apart. Erasing the entry
    // deletes the copy.
    flights_.erase(std::remove_if(flights_.begin(), flights_.end(),
                                  [coin](const Flight& f) { return f.coin.get() == coin; }),
                   flights_.end());
}
