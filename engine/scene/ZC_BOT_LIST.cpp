/*
 * Runs objects front to back on updates and broadcasts, back to front on draws, with every message
 * going through Send. A PassScope spans each pass, nested ones included; while one is open,
 * entries are only appended or nulled, so loop indexes stay valid. When the outermost closes,
 * EndPass drops the nulls, applies a requested sort and deletes deferred objects. The marks in
 * borrowed_ decide whether finishing or clearing deletes an object.
 */
#include "engine/scene/ZC_BOT_LIST.h"

#include <algorithm>

namespace ZAR {

class ZC_BOT_LIST::PassScope {
public:
    explicit PassScope(ZC_BOT_LIST& list) : list_(list) { ++list_.passDepth_; }
    ~PassScope() {
        // Runs on early returns too, so a stopped pass still cleans up.
        if (--list_.passDepth_ == 0) list_.EndPass();
    }
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;

private:
    ZC_BOT_LIST& list_;
};

ZC_BOT_LIST::~ZC_BOT_LIST() {
    for (ZC_BASE* object : entries_)
        if (!IsBorrowed(object)) delete object;
    for (ZC_BASE* object : deferred_) delete object;
}

void ZC_BOT_LIST::Add(ZC_BASE* object) {
    if (object == nullptr) return;
    // An update under way can still reach the new object, as its loop rereads the size; a draw or
    // broadcast under way does not.
    entries_.push_back(object);
    ++liveCount_;
}

void ZC_BOT_LIST::AddBorrowed(ZC_BASE* object) {
    if (object == nullptr) return;
    Add(object);
    borrowed_.push_back(object);
}

bool ZC_BOT_LIST::IsBorrowed(const ZC_BASE* object) const {
    return object != nullptr &&
           std::find(borrowed_.begin(), borrowed_.end(), object) != borrowed_.end();
}

// Drops one borrowed mark of an object that leaves the list.
void ZC_BOT_LIST::Forget(const ZC_BASE* object) {
    const auto found = std::find(borrowed_.begin(), borrowed_.end(), object);
    if (found != borrowed_.end()) borrowed_.erase(found);
}

bool ZC_BOT_LIST::PassesFilter(int32_t mode, uint8_t level, int32_t threshold) {
    // Only the low 8 bits count: a threshold of 257 compares as 1.
    const uint8_t limit = uint8_t(threshold);
    switch (mode) {
        case kFilterAtMost:
            return level <= limit;
        case kFilterEqual:
            return level == limit;
        case kFilterAtLeast:
            return level >= limit;
        case kFilterNotEqual:
            return level != limit;
        default:
            return true;
    }
}

bool ZC_BOT_LIST::ComparePriority(const ZC_BASE* a, const ZC_BASE* b) {
    // Higher priority sorts first; equal ones compare false both ways, so the stable sort keeps
    // their order.
    return a != nullptr && b != nullptr && a->priority > b->priority;
}

int32_t ZC_BOT_LIST::Send(ZC_BASE* object, int32_t message, float x, float y, float z, void* data) {
    // A stack, since a handler can start another pass that reaches the same object; it counts as
    // running until its outermost message returns.
    running_.push_back(object);
    struct Pop {
        std::vector<ZC_BASE*>& running;
        ~Pop() { running.pop_back(); }
    } pop{running_};
    return object->HandleMessage(message, x, y, z, data);
}

bool ZC_BOT_LIST::IsRunning(const ZC_BASE* object) const {
    return std::find(running_.begin(), running_.end(), object) != running_.end();
}

// Takes the entry at index out of the list and deletes its object, or leaves the deletion
// to the end of the pass when an outer message to it is still running.
void ZC_BOT_LIST::Discard(size_t index) {
    ZC_BASE* object = entries_[index];
    // Emptied before the delete, so a destructor that calls back into the list no longer finds the
    // object.
    entries_[index] = nullptr;
    holes_ = true;
    --liveCount_;
    if (IsBorrowed(object)) {
        Forget(object);
        object->listWord = 0;
    } else if (IsRunning(object)) {
        deferred_.push_back(object);
    } else {
        delete object;
    }
}

int32_t ZC_BOT_LIST::Update() {
    if (liveCount_ == 0 || paused) return 0;
    drawing_ = false;
    current_ = nullptr;
    PassScope scope(*this);
    for (size_t i = 0; i < entries_.size(); ++i) {
        ZC_BASE* object = entries_[i];
        if (object == nullptr) continue;
        // The first object is compared with itself and so is no order break. Priorities 5, 1, 3
        // give one break, at 3, and the sort to 5, 3, 1 waits for the end of the pass. The cap
        // keeps the 8-bit counter from wrapping to 0.
        previous_ = current_ != nullptr ? current_ : object;
        current_ = object;
        if (object->priority > previous_->priority && orderBreaks_ < 255) ++orderBreaks_;
        if (!PassesFilter(filterMode, object->updateLevel, updateThreshold)) continue;
        const int32_t result = Send(object, kMsgUpdate, 0.0f, 0.0f, 0.0f, nullptr);
        if (result == kBotFinished) {
            // The object may have been taken out (or the list emptied) while it ran; then
            // it is no longer ours to delete here.
            if (entries_[i] == object) Discard(i);
            current_ = nullptr;
        } else if (result == kBotStop) {
            return kBotStop;
        }
    }
    // A nested pass leaves the re-sort to the next complete outermost one.
    if (orderBreaks_ > 0 && passDepth_ == 1) {
        sortRequested_ = true;
        orderBreaks_ = 0;
    }
    return 0;
}

int32_t ZC_BOT_LIST::Draw() {
    if (liveCount_ == 0) return 0;
    drawing_ = true;
    PassScope scope(*this);
    // A paused list still draws, and results other than kBotStop are ignored, so a draw cannot
    // finish an object.
    for (size_t i = entries_.size(); i-- > 0;) {
        ZC_BASE* object = entries_[i];
        if (object == nullptr) continue;
        if (!PassesFilter(filterMode, object->drawLevel, drawThreshold)) continue;
        if (Send(object, kMsgDraw, 0.0f, 0.0f, 0.0f, nullptr) == kBotStop) return kBotStop;
    }
    return 0;
}

int32_t ZC_BOT_LIST::Broadcast(int32_t message, float x, float y, float z, void* data,
                               uint32_t id) {
    int32_t last = 0;
    PassScope scope(*this);
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        ZC_BASE* object = entries_[i];
        if (object == nullptr) continue;
        current_ = object;
        if (id != 0 && object->id != id) continue;
        // No result stops the broadcast or deletes the object, not even kBotStop or kBotFinished.
        last = Send(object, message, x, y, z, data);
    }
    return last;
}

bool ZC_BOT_LIST::Remove(ZC_BASE* object) {
    if (object == nullptr) return false;
    const auto found = std::find(entries_.begin(), entries_.end(), object);
    if (found == entries_.end()) return false;
    if (passDepth_ > 0) {
        *found = nullptr;
        holes_ = true;
    } else {
        entries_.erase(found);
    }
    --liveCount_;
    // A running Update would otherwise read the priority of an object its caller may have deleted
    // by then.
    if (current_ == object) current_ = nullptr;
    Forget(object);
    object->listWord = 0;
    return true;
}

void ZC_BOT_LIST::DeleteAll() {
    if (passDepth_ == 0) {
        std::vector<ZC_BASE*> doomed;
        // Swapped out first, so destructors that call Add or Remove do not change the vector being
        // walked.
        doomed.swap(entries_);
        liveCount_ = 0;
        current_ = nullptr;
        for (ZC_BASE* object : doomed) {
            if (IsBorrowed(object)) {
                object->listWord = 0;
            } else {
                delete object;
            }
        }
        borrowed_.clear();
        return;
    }
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i] != nullptr) Discard(i);
    }
    current_ = nullptr;
}

ZC_BASE* ZC_BOT_LIST::ObjectAt(size_t index) const {
    for (ZC_BASE* object : entries_) {
        // Holes are not counted: with A, a hole and B, index 1 is B.
        if (object == nullptr) continue;
        if (index == 0) return object;
        --index;
    }
    return nullptr;
}

void ZC_BOT_LIST::EndPass() {
    if (holes_) {
        // Must precede the sort: ComparePriority treats a null as equal to everything, which is no
        // consistent order.
        entries_.erase(std::remove(entries_.begin(), entries_.end(), nullptr), entries_.end());
        holes_ = false;
    }
    if (sortRequested_) {
        sortRequested_ = false;
        std::stable_sort(entries_.begin(), entries_.end(), ComparePriority);
    }
    current_ = nullptr;
    if (!deferred_.empty()) {
        std::vector<ZC_BASE*> doomed;
        // A destructor may run another pass on this list, whose own EndPass must not meet these
        // objects again.
        doomed.swap(deferred_);
        for (ZC_BASE* object : doomed) delete object;
    }
}

}  // namespace ZAR
