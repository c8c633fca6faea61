/*
 * Moves control between nested coroutine frames and the scheduler. Awaiting a child jumps straight
 * into it, with the parent stored as its continuation. The child's end jumps back to that parent,
 * while the outermost end marks the task finished, so that RoutineScheduler::resume frees the
 * chain. The timed and conditional waits end in armWait, which records on the task what to wait
 * for and leaves the frame suspended.
 */
#include "engine/routine/Routine.h"

#include "engine/routine/RoutineScheduler.h"

#include <exception>

namespace eng {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle self) const noexcept {
    promise_type& p = self.promise();
    if (p.continuation) return p.continuation;
    if (p.task) p.task->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() const noexcept { std::terminate(); }

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) const noexcept {
    // Handed down at each level, since armWait finds the task through the promise of whichever
    // frame suspends.
    child.promise().task = parent.promise().task;
    child.promise().continuation = parent;
    return child;
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // The frame held so far goes first, or nothing would own it any more.
        if (handle_) handle_.destroy();
        handle_ = o.release();
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

Routine::Handle Routine::release() noexcept {
    Handle h = handle_;
    handle_ = {};
    return h;
}

namespace {
void armWait(Routine::Handle h, RoutineWait wait, double seconds, const std::function<bool()>* until) {
    RoutineTask* task = h.promise().task;
    task->scheduler->arm(*task, h, wait, seconds, until);
}
}  // namespace

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    armWait(h, RoutineWait::Seconds, seconds, nullptr);
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const noexcept {
    armWait(h, RoutineWait::RealSeconds, seconds, nullptr);
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept { armWait(h, RoutineWait::NextFrame, 0, nullptr); }

void EndOfFrame::await_suspend(Routine::Handle h) const noexcept { armWait(h, RoutineWait::EndOfFrame, 0, nullptr); }

void WaitUntil::await_suspend(Routine::Handle h) const noexcept { armWait(h, RoutineWait::Until, 0, &condition); }

}  // namespace eng
