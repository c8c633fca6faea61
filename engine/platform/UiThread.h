#pragma once
#include "engine/util/InplaceCallback.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace eng::platform {

// The advertising library's "user-interface thread": a worker with a task queue.
//
// Work queued here does not start at once. The main thread hands the queue over at
// one fixed point of its frame (drain) and waits until the worker has run it, and
// whatever that work queued in turn. The code really runs on the second thread, yet
// a run lands on the same frame every time, so seeded runs stay repeatable.
// A build without threads (the browser) runs the queue on the main thread at
// that same point, so the work lands on the same frames there too.
class UiThread {
public:
    // `ownThread` false: the queue runs on the caller of drain(), as in a build without threads.
    explicit UiThread(bool ownThread = true);
    ~UiThread();  // drops what is still queued and joins the worker
    UiThread(const UiThread&) = delete;
    UiThread& operator=(const UiThread&) = delete;

    // Any thread.
    void post(InplaceCallback fn);
    // Main thread: runs everything queued on the worker and returns when it is done.
    void drain();
    bool hasQueued() const;
    // True when called on the worker.
    bool onThread() const;

private:
    // Work that keeps queueing more is cut off after this many hand-overs a frame.
    static constexpr int kMaxRounds = 64;

    void run();
    static void runAll(std::vector<InplaceCallback>& work);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::vector<InplaceCallback> queued_;
    std::vector<InplaceCallback> batch_;
    // The batch being run; the three lists trade places, so their room is kept.
    std::vector<InplaceCallback> running_;
    const bool ownThread_;
    bool busy_ = false;
    bool stop_ = false;
    bool runningInline_ = false;
    std::thread thread_;
};

}  // namespace eng::platform
