/*
 * Updates a list of effects and keeps the list usable when an effect adds to it or empties it from
 * inside its own update. During a pass entries are set to null instead of erased, and the end of
 * the pass removes the gaps. DeleteEffects leaves the running effect to UpdateEffects, and
 * runningDeleted_ carries that request between the two.
 */
#include "engine/scene/G_EFFECT_BASE.h"

#include <algorithm>

namespace ZAR {

bool G_EFFECT_BASE::Update() {
    if (tracks_.empty()) return true;
    tracks_.front().Update();
    return tracks_.front().IsEmpty();
}

void G_EFFECT_BASE::AddTrack() {
    tracks_.emplace_back();
}

EffectList::~EffectList() {
    for (G_EFFECT_BASE* effect : entries_) delete effect;
}

void EffectList::Add(G_EFFECT_BASE* effect) {
    if (effect != nullptr) entries_.push_back(effect);
}

size_t EffectList::Count() const {
    // Nulled entries stay in the vector until the pass ends, so its size would count too many.
    return size_t(std::count_if(entries_.begin(), entries_.end(),
                                [](const G_EFFECT_BASE* e) { return e != nullptr; }));
}

void UpdateEffects(EffectList& effects) {
    // An update pass started from inside an effect: the running pass goes on.
    if (effects.updating_) return;
    effects.updating_ = true;
    // The destructor runs however the function is left, so updating_ cannot stay set and block
    // later passes.
    struct PassEnd {
        EffectList& list;
        ~PassEnd() {
            list.running_ = nullptr;
            list.updating_ = false;
            auto& e = list.entries_;
            e.erase(std::remove(e.begin(), e.end(), nullptr), e.end());
        }
    } passEnd{effects};
    // Uses an index and reads the size anew each turn, because Add may reallocate the vector and
    // invalidate iterators.
    for (size_t i = 0; i < effects.entries_.size(); ++i) {
        G_EFFECT_BASE* effect = effects.entries_[i];
        if (effect == nullptr) continue;
        effects.running_ = effect;
        effects.runningDeleted_ = false;
        const bool finished = effect->Update();
        effects.running_ = nullptr;
        if (effects.runningDeleted_) {
            // The list was emptied while this effect ran.
            effects.runningDeleted_ = false;
            delete effect;
            continue;
        }
        if (finished) {
            // Cleared before the delete, so emptying the list from the effect's destructor cannot
            // delete it twice.
            effects.entries_[i] = nullptr;
            delete effect;
        }
    }
}

void DeleteEffects(EffectList& effects) {
    std::vector<G_EFFECT_BASE*> doomed;
    if (effects.updating_) {
        // Keep the indices of the running pass valid.
        for (G_EFFECT_BASE*& entry : effects.entries_) {
            doomed.push_back(entry);
            entry = nullptr;
        }
    } else {
        doomed.swap(effects.entries_);
    }
    for (G_EFFECT_BASE* effect : doomed) {
        if (effect == nullptr) continue;
        // Its Update is still on the call stack, so deleting it here would free an object in use.
        if (effect == effects.running_) {
            effects.runningDeleted_ = true;
        } else {
            delete effect;
        }
    }
}

}  // namespace ZAR
