/*
 * Runs a routine on a worker thread and shares its progress and result with other threads through
 * atomics. Progress stays below 100 until the result is stored, so polling IsFinished is enough to
 * know when to read it.
 */
#include "engine/core/ZC_LOADER.h"

#include <algorithm>

#include "engine/core/ZS_CALLBACK.h"
#include "engine/core/ZS_THREAD.h"

namespace ZAR {

namespace {
constexpr int32_t kDone = 100;
}  // namespace

ZC_LOADER::ZC_LOADER(Routine routine) : routine_(routine) {}

ZC_LOADER::~ZC_LOADER() {
    JoinThread();
}

ZS_THREAD* ZC_LOADER::Start() {
    if (thread_) return thread_;
    // Set before the thread exists, so the routine's very first SetProgress is already held back.
    working_.store(true);
    thread_ = StartThread(ThreadMain, this);
    return thread_;
}

bool ZC_LOADER::IsFinished() {
    return progress_.load() >= kDone;
}

void ZC_LOADER::SetProgress(int32_t progress) {
    // A running routine that reports 150 leaves 150 in heldProgress_ and shows 99; ThreadMain
    // publishes the 150 at the end.
    if (working_.load() && progress >= kDone) {
        heldProgress_.store(progress);
        progress = kDone - 1;
    }
    progress_.store(progress);
}

// Reads 0 again after JoinThread, so fetch the result before joining.
int32_t ZC_LOADER::ThreadExitCode() const {
    if (!thread_) return 0;
    if (working_.load()) return kStillActive;
    return exitCode_.load();
}

void ZC_LOADER::JoinThread() {
    if (!thread_) return;
    thread_->Release();
    thread_ = nullptr;
}

int32_t ZC_LOADER::ThreadMain(void* argument) {
    auto* loader = static_cast<ZC_LOADER*>(argument);
    const int32_t result = loader->routine_ ? loader->routine_(loader) : kResultLoadFailed;
    // The result first, then the progress that tells the main thread to read it.
    loader->exitCode_.store(result);
    loader->working_.store(false);
    loader->progress_.store(
        std::max({loader->heldProgress_.load(), loader->progress_.load(), kDone}));
    return result;
}

int32_t GetLoaderThreadExitCode(const ZC_LOADER* loader) {
    return loader ? loader->ThreadExitCode() : 0;
}

}  // namespace ZAR
