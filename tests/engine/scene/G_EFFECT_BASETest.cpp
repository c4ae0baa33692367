/*
 * Checks how an effect works through its steps: the bots on a step's track run until they finish,
 * the step's callback is called, and the next step begins in the following update. UpdateEffects
 * updates the effects in a list and deletes those that are done, even while callbacks change the
 * list. Two logs record the order of events, Owner's for the callbacks and a separate EventLog for
 * bot updates and deletions.
 */
#include <gtest/gtest.h>

#include "engine/scene/G_EFFECT_BASE.h"
#include "engine/scene/ZC_BOT_SLEEP.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/SceneObjects.h"

namespace ZAR {
namespace {

using testkit::EventLog;
using testkit::FrameDeltaScope;
using testkit::ScriptedObject;

struct Owner {
    EventLog log;
    void Reached(int step) { log.push_back("step " + std::to_string(step)); }
};

using Effect = G_EFFECT_T<int>;

// One step per entry; each step's track holds a bot that finishes after that many updates.
Effect* MakeEffect(Owner& owner, EventLog& bots, const std::vector<int>& updatesPerStep) {
    auto* effect = new Effect;
    for (size_t i = 0; i < updatesPerStep.size(); ++i) {
        // Must come before LastTrack(), which then gives the track of the step just added.
        effect->AddStep<&Owner::Reached>(int(i), &owner);
        if (updatesPerStep[i] == 0) continue;
        // For 3 updates the script is 0, 0, kBotFinished.
        std::deque<int32_t> script(size_t(updatesPerStep[i] - 1), 0);
        script.push_back(kBotFinished);
        // The track takes the bot over and deletes it, as the "~bot" log entries show.
        effect->LastTrack().Add(new ScriptedObject(bots, "bot" + std::to_string(i), script));
    }
    return effect;
}

TEST(Effect, StepWithoutBotsReportsInTheFirstUpdateAndTheNextStepStartsAfterIt) {
    Owner owner;
    EventLog bots;
    std::unique_ptr<Effect> effect(MakeEffect(owner, bots, {0, 1}));
    EXPECT_FALSE(effect->Update());
    EXPECT_EQ(owner.log, (EventLog{"step 0"}));
    EXPECT_TRUE(bots.empty());
    EXPECT_TRUE(effect->Update());
    EXPECT_EQ(owner.log, (EventLog{"step 0", "step 1"}));
    EXPECT_EQ(bots, (EventLog{"bot1:1", "~bot1"}));
}

TEST(Effect, StepsOfOneTweenEachReportInOrderAndTheListDeletesTheEffect) {
    FrameDeltaScope delta(0.5f);
    Owner owner;
    EffectList effects;
    auto* effect = new Effect;
    for (int i = 0; i < 3; ++i) {
        effect->AddStep<&Owner::Reached>(i, &owner);
        effect->LastTrack().Add(new ZC_BOT_SLEEP(1.0f));  // finishes in its second update
    }
    effects.Add(effect);
    std::vector<size_t> reportsAfterUpdate;
    for (int frame = 0; frame < 6; ++frame) {
        UpdateEffects(effects);
        reportsAfterUpdate.push_back(owner.log.size());
    }
    // Each sleep needs two updates of 0.5 and the next starts one update later, so reports come in
    // updates 2, 4 and 6.
    EXPECT_EQ(reportsAfterUpdate, (std::vector<size_t>{0, 1, 1, 2, 2, 3}));
    EXPECT_EQ(owner.log, (EventLog{"step 0", "step 1", "step 2"}));
    EXPECT_TRUE(effects.IsEmpty());
}

TEST(Effect, EffectWithoutStepsFinishesInItsFirstUpdate) {
    Effect effect;
    EXPECT_TRUE(effect.Update());
    G_EFFECT_BASE base;
    EXPECT_TRUE(base.Update());
    // A track without bots does not keep the effect running.
    base.AddTrack();
    EXPECT_EQ(base.TrackCount(), 1u);
    EXPECT_TRUE(base.Update());
}

TEST(Effect, AdjacentFinishedEffectsGoInOnePassAndTheNextIsStillUpdated) {
    Owner owner;
    EventLog bots;
    EffectList effects;
    effects.Add(MakeEffect(owner, bots, {0}));
    effects.Add(MakeEffect(owner, bots, {0}));
    effects.Add(MakeEffect(owner, bots, {2}));
    UpdateEffects(effects);
    EXPECT_EQ(owner.log, (EventLog{"step 0", "step 0"}));
    // The third effect sits behind two that are removed in this pass; its one logged update shows
    // that the removal does not skip it.
    EXPECT_EQ(bots, (EventLog{"bot0:1"}));
    EXPECT_EQ(effects.Count(), 1u);
}

TEST(Effect, DeletingTheListCallsNoStepAndDeletesRunningBots) {
    Owner owner;
    EventLog bots;
    EffectList effects;
    effects.Add(MakeEffect(owner, bots, {5, 5}));
    UpdateEffects(effects);
    DeleteEffects(effects);
    EXPECT_TRUE(owner.log.empty());
    // bot1 is deleted without an update, as its step had not begun.
    EXPECT_EQ(bots, (EventLog{"bot0:1", "~bot0", "~bot1"}));
    EXPECT_TRUE(effects.IsEmpty());
}

// Step callbacks that change the list while it is being updated.
struct ListChanger {
    EffectList* effects;
    Owner* owner;
    EventLog* bots;
    // Called from within UpdateEffects, so the list grows while it is being walked and the running
    // pass still has to reach the new effect.
    void AddEffect(int) { effects->Add(MakeEffect(*owner, *bots, {0})); }
    void ClearList(int) { DeleteEffects(*effects); }
};

TEST(Effect, EffectAddedByAStepRunsInTheSamePass) {
    Owner owner;
    EventLog bots;
    EffectList effects;
    ListChanger changer{&effects, &owner, &bots};
    auto* effect = new Effect;
    effect->AddStep<&ListChanger::AddEffect>(0, &changer);
    effects.Add(effect);
    UpdateEffects(effects);
    EXPECT_EQ(owner.log, (EventLog{"step 0"}));
    EXPECT_TRUE(effects.IsEmpty());
}

TEST(Effect, ListEmptiedByARunningEffectsStepIsSafe) {
    Owner owner;
    EventLog bots;
    EffectList effects;
    ListChanger changer{&effects, &owner, &bots};
    auto* effect = new Effect;
    effect->AddStep<&ListChanger::ClearList>(0, &changer);
    effect->AddStep<&Owner::Reached>(1, &owner);
    effects.Add(effect);
    effects.Add(MakeEffect(owner, bots, {3}));
    // The first step's callback deletes the very effect that called it. The pass must then end:
    // the second step does not report, and bot0 is deleted without having been updated.
    UpdateEffects(effects);
    EXPECT_TRUE(effects.IsEmpty());
    EXPECT_TRUE(owner.log.empty());
    EXPECT_EQ(bots, (EventLog{"~bot0"}));
}

}  // namespace
}  // namespace ZAR
