/*
 * Delivers events to a list of listeners that may change while it is walked. While depth_ is above
 * zero, additions and removals are only noted in the pending lists, and the delivery loops skip
 * listeners awaiting removal. When the outermost DeliveryScope ends, ApplyPending merges the notes
 * into listeners_. Queued ids wait in queue_ until DispatchQueued sends them all within one
 * delivery.
 */
#include "engine/scene/gBroadcaster.h"

#include <algorithm>
#include <utility>

namespace ZAR {

namespace {

template <class T>
bool Contains(const std::vector<T*>& list, const T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Erasing one match is enough because the lists hold no duplicates; the others keep their order.
template <class T>
bool EraseFirst(std::vector<T*>& list, const T* item) {
    const auto found = std::find(list.begin(), list.end(), item);
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

}  // namespace

bool gBroadcaster::IsRegistered(const gListener* listener) const {
    return Contains(listeners_, listener);
}

// Compares pointers only, so it works for a listener that has already been destroyed.
bool gBroadcaster::IsPendingRemoval(const gListener* listener) const {
    return !pendingRemovals_.empty() && Contains(pendingRemovals_, listener);
}

// During a delivery a new listener is called only after the outermost delivery has ended, while
// one whose removal is cancelled keeps its place in the order.
void gBroadcaster::AddListener(gListener* listener) {
    if (listener == nullptr) return;
    if (depth_ == 0) {
        if (!Contains(listeners_, listener)) listeners_.push_back(listener);
        return;
    }
    // An addition after a removal in the same delivery keeps the listener.
    if (EraseFirst(pendingRemovals_, listener)) return;
    if (Contains(listeners_, listener) || Contains(pendingAdditions_, listener)) return;
    pendingAdditions_.push_back(listener);
}

void gBroadcaster::RemoveListener(gListener* listener) {
    if (listener == nullptr) return;
    if (depth_ == 0) {
        EraseFirst(listeners_, listener);
        return;
    }
    // A listener added in the same delivery is not in listeners_ yet, so dropping the note is all
    // its removal needs.
    EraseFirst(pendingAdditions_, listener);
    if (Contains(listeners_, listener) && !Contains(pendingRemovals_, listener)) {
        pendingRemovals_.push_back(listener);
    }
}

void gBroadcaster::Fire(int32_t id, bool queued) {
    if (queued) {
        queue_.push_back(id);
        return;
    }
    Deliver<>(id);
}

void gBroadcaster::FireTrophy(G_TROPHY* trophy) {
    Deliver<G_TROPHY*>(kEventTrophy, trophy);
}

void gBroadcaster::FireString(std::string text) {
    Deliver<std::string>(kEventString, std::move(text));
}

void gBroadcaster::FirePropertyChanged(std::string key, const ZCProperty* property) {
    Deliver<std::string, const ZCProperty*>(kEventPropertyChanged, std::move(key), property);
}

void gBroadcaster::DispatchQueued() {
    // A drain started from a listener during a drain: the outer one reaches the new ids.
    if (queue_.empty() || draining_) return;
    struct DrainScope {
        gBroadcaster& hub;
        ~DrainScope() {
            hub.queue_.clear();
            hub.draining_ = false;
        }
    };
    DeliveryScope delivery(*this);
    // Declared after the delivery scope and so destroyed before it, also when a listener throws;
    // ids not yet delivered are then dropped.
    DrainScope drain{*this};
    draining_ = true;
    // Walked by index because a listener may append to the queue and move its storage. If id 1 is
    // queued and its listener queues 2, the loop goes on to 2.
    for (size_t i = 0; i < queue_.size(); ++i) {
        const int32_t id = queue_[i];
        for (size_t k = 0; k < listeners_.size(); ++k) {
            gListener* listener = listeners_[k];
            if (IsPendingRemoval(listener)) continue;
            listener->Dispatch<>(id);
        }
    }
}

void gBroadcaster::ApplyPending() {
    if (depth_ > 0) return;
    std::vector<gListener*> additions;
    std::vector<gListener*> removals;
    additions.swap(pendingAdditions_);
    removals.swap(pendingRemovals_);
    // No listener is in both lists, as additions are not registered yet and removals are, so the
    // order of the two loops does not matter.
    for (gListener* listener : additions) {
        if (!Contains(listeners_, listener)) listeners_.push_back(listener);
    }
    for (gListener* listener : removals) EraseFirst(listeners_, listener);
}

}  // namespace ZAR
