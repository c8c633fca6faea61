/*
 * Tasks posted from other code collect in one list, and drain() hands them over in rounds to the
 * worker's loop, or runs them itself when there is no worker. The mutex is released while tasks
 * run, so a task can post more work, which the next round picks up. busy_ stands for a batch
 * handed over and not yet finished, and both sides wait on it.
 */
#include "engine/platform/UiThread.h"

#include "engine/Log.h"

#include <exception>

namespace eng::platform {
namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kOwnThread = false;
#else
constexpr bool kOwnThread = true;
#endif

}  // namespace

UiThread::UiThread(bool ownThread) : ownThread_(kOwnThread && ownThread) {
    if (ownThread_) thread_ = std::thread([this] { run(); });
}

UiThread::~UiThread() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock: otherwise the worker could test stop_, miss the notify and then
        // sleep on, and join() would hang.
        stop_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

bool UiThread::onThread() const {
    if (!ownThread_) return runningInline_;
    return std::this_thread::get_id() == thread_.get_id();
}

void UiThread::post(InplaceCallback fn) {
    std::lock_guard lock(mutex_);
    queued_.push_back(std::move(fn));
}

bool UiThread::hasQueued() const {
    std::lock_guard lock(mutex_);
    return !queued_.empty();
}

void UiThread::drain() {
    std::unique_lock lock(mutex_);
    // A task that posts itself again runs 64 times in one drain; its 65th run waits for the next
    // drain.
    for (int round = 0; round < kMaxRounds && !queued_.empty(); ++round) {
        batch_.swap(queued_);
        if (!ownThread_) {
            running_.swap(batch_);
            runningInline_ = true;
            lock.unlock();
            runAll(running_);
            lock.lock();
            runningInline_ = false;
            continue;
        }
        busy_ = true;
        wake_.notify_one();
        done_.wait(lock, [this] { return !busy_; });
    }
}

void UiThread::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || busy_; });
        if (stop_) return;
        running_.swap(batch_);
        lock.unlock();
        runAll(running_);
        lock.lock();
        busy_ = false;
        done_.notify_one();
    }
}

void UiThread::runAll(std::vector<InplaceCallback>& work) {
    for (auto& fn : work) {
        // A throwing task must not leave the main thread waiting for ever.
        try {
            fn();
        } catch (const std::exception& e) {
            Log::errorf("ui thread task failed: {}", e.what());
        }
    }
    work.clear();
}

}  // namespace eng::platform
