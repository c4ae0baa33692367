#pragma once

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace ZAR {

using ThreadFunction = int32_t (*)(void*);

// One worker thread. Threads are never killed: their function ends on a flag of its owner,
// and the owner joins it.
struct ZS_THREAD {
    std::thread::id id;
    std::thread handle;
    ThreadFunction function = nullptr;
    void* argument = nullptr;
    std::atomic<int32_t> exitCode{0};
    std::atomic<bool> finished{false};

    // Waits for the function to end.
    void Join();
    // Joins, removes the record from the thread list and deletes it.
    void Release();
};

// Starts the function on a new thread and keeps its record in the thread list.
ZS_THREAD* StartThread(ThreadFunction function, void* argument);

// The records of every started thread not yet released.
const std::vector<ZS_THREAD*>& ThreadList();

}  // namespace ZAR
