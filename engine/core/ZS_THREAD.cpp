/*
 * Runs functions on worker threads and lists their records until Release; the list has no lock, so
 * starting and releasing need one thread or outside locking.
 */
#include "engine/core/ZS_THREAD.h"

#include <algorithm>

namespace ZAR {
namespace {

std::vector<ZS_THREAD*>& Threads() {
    static std::vector<ZS_THREAD*> threads;
    return threads;
}

}  // namespace

const std::vector<ZS_THREAD*>& ThreadList() {
    return Threads();
}

ZS_THREAD* StartThread(ThreadFunction function, void* argument) {
    auto* record = new ZS_THREAD;
    record->function = function;
    record->argument = argument;
    Threads().push_back(record);
    record->handle = std::thread([record] {
        // Stored before the flag, so a reader that sees finished set also sees the final exit
        // code.
        record->exitCode.store(record->function(record->argument));
        record->finished.store(true);
    });
    record->id = record->handle.get_id();
    return record;
}

void ZS_THREAD::Join() {
    if (handle.joinable()) handle.join();
}

void ZS_THREAD::Release() {
    // The running thread still writes to this record, so it must end before the delete.
    Join();
    auto& threads = Threads();
    threads.erase(std::remove(threads.begin(), threads.end(), this), threads.end());
    delete this;
}

}  // namespace ZAR
