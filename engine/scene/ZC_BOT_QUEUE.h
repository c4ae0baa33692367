#pragma once

#include <cstddef>
#include <deque>

#include "engine/scene/ZC_BASE.h"

namespace ZAR {

// A queue of objects of which only the front one runs. The queue owns its objects. An
// object that the queue is running when it is deleted from the queue is deleted only
// after its update returns.
class ZC_BOT_QUEUE {
public:
    ZC_BOT_QUEUE() = default;
    ~ZC_BOT_QUEUE();
    ZC_BOT_QUEUE(const ZC_BOT_QUEUE&) = delete;
    ZC_BOT_QUEUE& operator=(const ZC_BOT_QUEUE&) = delete;

    void Add(ZC_BASE* object);
    // Updates the front object; when it finishes, deletes it and goes on with the next one
    // in the same call. False only when the queue was empty.
    bool Update();
    void DeleteLast();
    void DeleteAll();

    size_t Count() const { return objects_.size(); }
    bool IsEmpty() const { return objects_.empty(); }
    ZC_BASE* Front() const { return objects_.empty() ? nullptr : objects_.front(); }

private:
    void Dispose(ZC_BASE* object);

    std::deque<ZC_BASE*> objects_;
    ZC_BASE* running_ = nullptr;
    bool runningDisposed_ = false;
};

}  // namespace ZAR
