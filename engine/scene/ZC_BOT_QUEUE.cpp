/*
 * Runs owned objects one after another by sending the front one an update message until it reports
 * that it finished. Update and Dispose share running_ and runningDisposed_, so that an object
 * deleted from the queue by its own update is freed only after its code has returned.
 */
#include "engine/scene/ZC_BOT_QUEUE.h"

#include <algorithm>

namespace ZAR {

ZC_BOT_QUEUE::~ZC_BOT_QUEUE() {
    for (ZC_BASE* object : objects_) delete object;
}

void ZC_BOT_QUEUE::Add(ZC_BASE* object) {
    if (object != nullptr) objects_.push_back(object);
}

void ZC_BOT_QUEUE::Dispose(ZC_BASE* object) {
    if (object == running_) {
        runningDisposed_ = true;
    } else {
        delete object;
    }
}

bool ZC_BOT_QUEUE::Update() {
    if (objects_.empty()) return false;
    // The front object is already running: an update from inside it does nothing more.
    if (running_ != nullptr) return true;
    while (!objects_.empty()) {
        ZC_BASE* front = objects_.front();
        running_ = front;
        runningDisposed_ = false;
        int32_t result = 0;
        try {
            result = front->HandleMessage(kMsgUpdate, 0.0f, 0.0f, 0.0f, nullptr);
        } catch (...) {
            running_ = nullptr;
            // An exception frees an object deleted during its update just as a normal return does;
            // one still queued stays in front.
            if (runningDisposed_) delete front;
            throw;
        }
        const bool disposed = runningDisposed_;
        running_ = nullptr;
        if (disposed) {
            // Deleted from the queue while it ran.
            delete front;
            return true;
        }
        if (result != kBotFinished) return true;
        const auto found = std::find(objects_.begin(), objects_.end(), front);
        if (found != objects_.end()) {
            objects_.erase(found);
            delete front;
        }
    }
    return true;
}

void ZC_BOT_QUEUE::DeleteLast() {
    if (objects_.empty()) return;
    ZC_BASE* last = objects_.back();
    // Unlinked before it is disposed of, so that a destructor that looks at the queue no longer
    // finds the object.
    objects_.pop_back();
    Dispose(last);
}

void ZC_BOT_QUEUE::DeleteAll() {
    while (!objects_.empty()) {
        ZC_BASE* front = objects_.front();
        objects_.pop_front();
        Dispose(front);
    }
}

}  // namespace ZAR
