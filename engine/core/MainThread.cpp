/*
 * Remembers the main thread and keeps a mutex-guarded queue through which other threads hand it
 * work.
 */
#include "engine/core/MainThread.h"

#include <mutex>
#include <thread>
#include <vector>

namespace ZAR {
namespace {

// Captured during static initialisation, so calls made from earlier static initialisers can't rely
// on it.
const std::thread::id g_MainThreadId = std::this_thread::get_id();

std::mutex& QueueMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<std::function<void()>>& Queue() {
    static std::vector<std::function<void()>> queue;
    return queue;
}

}  // namespace

bool IsMainThread() {
    return std::this_thread::get_id() == g_MainThreadId;
}

void RunOnMainThread(std::function<void()> request) {
    if (!request) return;
    if (IsMainThread()) return request();
    std::lock_guard<std::mutex> lock(QueueMutex());
    Queue().push_back(std::move(request));
}

void RunMainThreadRequests() {
    if (!IsMainThread()) return;
    std::vector<std::function<void()>> pending;
    {
        std::lock_guard<std::mutex> lock(QueueMutex());
        // Swapping the queue out lets requests run without the lock; whatever other threads add
        // meanwhile waits for the next call.
        pending.swap(Queue());
    }
    for (auto& request : pending) request();
}

}  // namespace ZAR
