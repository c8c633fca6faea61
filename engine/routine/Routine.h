#pragma once
#include "engine/memory/BlockPool.h"
#include "engine/compat/Coroutine.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace eng {

struct RoutineTask;

// Names a started routine; 0 is no routine.
using RoutineId = std::uint64_t;

// A timed routine: a coroutine owned by a component and run by the engine's
// RoutineScheduler. Write one as a function returning Routine that awaits the
// waits below; start it with Component::startRoutine. The body does not run
// until it is started (or awaited by another routine). A routine must not
// throw: an exception escaping its body ends the program.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // Hands control back when a routine's body ends: to the routine that
    // awaited it, or to the scheduler, which then frees the whole chain.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle self) const noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;             // the started routine this frame runs in
        std::coroutine_handle<> continuation;    // the routine awaiting this one, if any

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        [[noreturn]] void unhandled_exception() const noexcept;

        // Frames come from the block pool: steady play reuses them.
        static void* operator new(std::size_t size) { return BlockPool::allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { BlockPool::release(frame, size); }
    };

    // Runs an awaited routine at once, inside the awaiting one's turn, and
    // carries on after it when it ends.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) const noexcept;
        void await_resume() const noexcept {}
    };

    Routine() = default;
    explicit Routine(Handle h) noexcept : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.release()) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // True when this holds a routine body (not moved from, not started elsewhere).
    explicit operator bool() const { return static_cast<bool>(handle_); }
    // Gives up ownership of the coroutine frame.
    Handle release() noexcept;
    // Awaiting a routine runs it to its end, then continues.
    ChildAwaiter operator co_await() const noexcept { return {handle_}; }

private:
    Handle handle_;
};

// Resumes once this many scaled game seconds have passed, counted from the next frame.
struct WaitSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes once this many real seconds have passed, whatever the time scale.
struct WaitRealSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes in the next frame's routine phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes after the tweens and animators of the current frame, before deferred destruction.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes in the first routine phase, from the next frame on, in which the condition holds
// (an empty condition holds at once).
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace eng
