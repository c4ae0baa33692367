#pragma once

#include <functional>

namespace ZAR {

// The thread that started the process (static initialisation runs on it).
bool IsMainThread();

// Runs the request now on the main thread; from any other thread it is queued and run by
// the next RunMainThreadRequests on the main thread, in the order queued.
void RunOnMainThread(std::function<void()> request);
// Runs the queued requests; does nothing off the main thread.
void RunMainThreadRequests();

}  // namespace ZAR
