#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "engine/scene/ZC_BOT_LIST.h"

namespace ZAR {

// Tracks of bots run one after another: the front track runs until its bots have finished.
class G_EFFECT_BASE {
public:
    G_EFFECT_BASE() = default;
    virtual ~G_EFFECT_BASE() = default;
    G_EFFECT_BASE(const G_EFFECT_BASE&) = delete;
    G_EFFECT_BASE& operator=(const G_EFFECT_BASE&) = delete;

    // True when the effect has finished.
    virtual bool Update();
    virtual void AddTrack();

    size_t TrackCount() const { return tracks_.size(); }
    // The track that the builder fills; AddTrack or AddStep first.
    ZC_BOT_LIST& LastTrack() { return tracks_.back(); }
    ZC_BOT_LIST& TrackAt(size_t index) { return tracks_[index]; }

protected:
    std::deque<ZC_BOT_LIST> tracks_;
};

// An effect whose steps report to their owner, as function(owner, target), when their
// track is done.
template <class T>
class G_EFFECT_T : public G_EFFECT_BASE {
public:
    using StepFunction = void (*)(void* owner, T target);
    struct Step {
        void* owner = nullptr;
        StepFunction function = nullptr;
    };

    void AddTrack() override {
        tracks_.emplace_back();
        steps_.emplace_back();
        targets_.emplace_back();
    }

    void AddStep(T target, void* owner, StepFunction function) {
        tracks_.emplace_back();
        steps_.push_back(Step{owner, function});
        targets_.push_back(target);
    }
    // AddStep<&gcGameplay::ApplyHint>(cell, gameplay)
    template <auto Method, class Owner>
    void AddStep(T target, Owner* owner) {
        AddStep(target, owner, [](void* o, T t) { (static_cast<Owner*>(o)->*Method)(t); });
    }

    bool Update() override {
        if (tracks_.empty()) return true;
        tracks_.front().Update();
        if (!tracks_.front().IsEmpty()) return false;
        const Step step = steps_.front();
        T target = targets_.front();
        tracks_.pop_front();
        steps_.pop_front();
        targets_.pop_front();
        if (step.function != nullptr) step.function(step.owner, target);
        return tracks_.empty();
    }

private:
    std::deque<Step> steps_;
    std::deque<T> targets_;
};

// An owned list of effects. An effect being updated when the list is emptied is deleted
// after its update returns; effects added during an update pass run in that pass.
class EffectList {
public:
    EffectList() = default;
    ~EffectList();
    EffectList(const EffectList&) = delete;
    EffectList& operator=(const EffectList&) = delete;

    void Add(G_EFFECT_BASE* effect);
    size_t Count() const;
    bool IsEmpty() const { return Count() == 0; }

private:
    friend void UpdateEffects(EffectList& effects);
    friend void DeleteEffects(EffectList& effects);

    std::vector<G_EFFECT_BASE*> entries_;
    G_EFFECT_BASE* running_ = nullptr;
    bool runningDeleted_ = false;
    bool updating_ = false;
};

// Updates every effect once and deletes those that finished.
void UpdateEffects(EffectList& effects);
// Deletes every effect without calling any step callback.
void DeleteEffects(EffectList& effects);

}  // namespace ZAR
