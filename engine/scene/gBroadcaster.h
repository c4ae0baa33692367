#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/gListener.h"

namespace ZAR {

class G_TROPHY;
class ZCProperty;

// The event hub. Delivers an event at once, or queues an event without payload until the
// next DispatchQueued. Deliveries may nest (a listener fires an event); listener changes
// made during any delivery are applied when the outermost one ends. A listener removed
// during a delivery gets nothing more of it (it may be destroyed right after removing
// itself); the last of an addition and a removal made during a delivery is the one that
// holds; a listener is never registered twice.
class gBroadcaster {
public:
    static constexpr int32_t kEventTrophy = -1;
    static constexpr int32_t kEventString = 11;
    static constexpr int32_t kEventPropertyChanged = 28;

    gBroadcaster() = default;
    gBroadcaster(const gBroadcaster&) = delete;
    gBroadcaster& operator=(const gBroadcaster&) = delete;

    void AddListener(gListener* listener);
    void RemoveListener(gListener* listener);

    // Queued: appended to the queue; otherwise delivered now without payload.
    void Fire(int32_t id, bool queued);

    // An immediate delivery with a payload, the payload copied for each listener.
    template <class... Payload>
    void Deliver(int32_t id, Payload... payload) {
        DeliveryScope scope(*this);
        for (size_t i = 0; i < listeners_.size(); ++i) {
            gListener* listener = listeners_[i];
            if (IsPendingRemoval(listener)) continue;
            listener->Dispatch<Payload...>(id, payload...);
        }
    }

    void FireTrophy(G_TROPHY* trophy);
    void FireString(std::string text);
    void FirePropertyChanged(std::string key, const ZCProperty* property);
    template <class Element>
    void FireElement(int32_t id, Element* element) {
        Deliver<Element*>(id, element);
    }
    template <class Sequence>
    void FireElements(int32_t id, const Sequence* elements) {
        Deliver<const Sequence*>(id, elements);
    }
    template <class Element, class Tool>
    void FireSelection(int32_t id, Element* element, Tool tool) {
        Deliver<Element*, Tool>(id, element, tool);
    }

    // Delivers the queued events in order, including those queued meanwhile.
    void DispatchQueued();
    // Applies the listener changes held back; does nothing while a delivery runs.
    void ApplyPending();

    const std::vector<gListener*>& Listeners() const { return listeners_; }
    bool IsRegistered(const gListener* listener) const;
    size_t QueuedCount() const { return queue_.size(); }
    bool IsDelivering() const { return depth_ > 0; }

private:
    class DeliveryScope {
    public:
        explicit DeliveryScope(gBroadcaster& hub) : hub_(hub) { ++hub_.depth_; }
        ~DeliveryScope() {
            if (--hub_.depth_ == 0) hub_.ApplyPending();
        }
        DeliveryScope(const DeliveryScope&) = delete;
        DeliveryScope& operator=(const DeliveryScope&) = delete;

    private:
        gBroadcaster& hub_;
    };

    bool IsPendingRemoval(const gListener* listener) const;

    std::vector<int32_t> queue_;
    std::vector<gListener*> listeners_;
    std::vector<gListener*> pendingAdditions_;
    std::vector<gListener*> pendingRemovals_;
    int depth_ = 0;
    bool draining_ = false;
};

}  // namespace ZAR
