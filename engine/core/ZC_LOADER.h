#pragma once

#include <atomic>
#include <cstdint>

namespace ZAR {

struct ZS_THREAD;

// The base of work done on a worker thread while the main thread keeps drawing: a subclass
// gives the thread routine and draws and updates its progress screen. The routine raises the
// progress; the loader is finished at 100. The routine's result is published before the
// progress reaches 100, so a finished loader always has its result.
class ZC_LOADER {
public:
    using Routine = int32_t (*)(ZC_LOADER* loader);
    // The exit code read while the routine still runs.
    static constexpr int32_t kStillActive = 259;

    explicit ZC_LOADER(Routine routine = nullptr);
    // Joins a worker that still runs; threads are never killed.
    virtual ~ZC_LOADER();
    ZC_LOADER(const ZC_LOADER&) = delete;
    ZC_LOADER& operator=(const ZC_LOADER&) = delete;

    // Starts the routine on a worker thread with this loader as its argument; once only.
    virtual ZS_THREAD* Start();
    // Progress 100 or more. Not const: a loading screen may show its last window here.
    virtual bool IsFinished();
    virtual void Draw() = 0;
    virtual void Update() = 0;

    int32_t Progress() const { return progress_.load(); }
    // Written by the routine. While it runs, 100 and above are held at 99 until its result
    // is published; when it returns, the progress becomes at least 100.
    void SetProgress(int32_t progress);
    // 0 before Start, kStillActive while the routine runs, else the routine's result.
    int32_t ThreadExitCode() const;

protected:
    void SetRoutine(Routine routine) { routine_ = routine; }
    // Waits for the worker and releases its record. A subclass whose routine uses the
    // subclass's own members calls this first in its destructor.
    void JoinThread();

private:
    static int32_t ThreadMain(void* loader);

    Routine routine_ = nullptr;
    std::atomic<int32_t> progress_{0};
    std::atomic<int32_t> heldProgress_{0};
    std::atomic<bool> working_{false};
    std::atomic<int32_t> exitCode_{0};
    ZS_THREAD* thread_ = nullptr;
};

// The exit code of a loader's thread: 0 without a loader or before it started.
int32_t GetLoaderThreadExitCode(const ZC_LOADER* loader);

}  // namespace ZAR
