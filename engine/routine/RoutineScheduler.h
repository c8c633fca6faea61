#pragma once
#include "engine/scene/Object.h"
#include "engine/routine/Routine.h"

#include "engine/compat/Coroutine.h"
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

class Component;
class RoutineScheduler;
class Time;

// What a suspended routine waits for.
enum class RoutineWait { None, NextFrame, Seconds, RealSeconds, EndOfFrame, Until };

// One started routine: the chain of coroutine frames it runs and what it waits for.
struct RoutineTask {
    RoutineScheduler* scheduler = nullptr;
    RoutineId id = 0;
    const Component* owner = nullptr;  // identity only; ownerRef says whether it still lives
    Weak<Component> ownerRef;
    std::coroutine_handle<> root;  // owns the chain; empty once the routine is over
    std::coroutine_handle<> leaf;  // the innermost frame, resumed next
    RoutineWait wait = RoutineWait::None;
    double seconds = 0;
    double waited = 0;
    const std::function<bool()>* until = nullptr;  // lives in the suspended frame
    int64_t armedFrame = 0;
    bool armedAtEnd = false;  // armed during the end-of-frame phase
    bool running = false;     // its code is on the stack now
    bool finished = false;    // the body has ended
    bool stopped = false;     // asked to stop while running
};

// Runs the timed routines owned by components. Frame order: update() in the
// routine phase (after component updates), endOfFrame() after tweens and
// animators. A wait armed in a frame is first looked at in the next frame's
// routine phase; EndOfFrame armed before the end-of-frame phase resumes in
// that same phase. Routines resume in the order they were started.
//
// A stopped routine's frames are destroyed and never resumed. A routine that
// stops itself (for example by deactivating its own object) runs on to its
// next wait and is dropped there.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs `routine` for `owner` at once up to its first wait. Returns 0 and runs
    // nothing when the routine is empty or the owner is inactive or being destroyed.
    RoutineId start(Component* owner, Routine routine);
    // Stops one routine; when `owner` is given, only if it owns it.
    void stop(RoutineId id, const Component* owner = nullptr);
    // Stops every routine of `owner` (deactivation, destruction).
    void stopOwner(const Component* owner);
    // True while the routine has neither ended nor been stopped.
    bool running(RoutineId id) const;
    // Routines that have neither ended nor been stopped.
    size_t count() const;

    // The routine phase: next-frame, timed and conditional waits.
    void update();
    // The end-of-frame phase.
    void endOfFrame();

    // Called by the waits when `at` (a frame of the task's chain) suspends.
    void arm(RoutineTask& task, std::coroutine_handle<> at, RoutineWait wait, double seconds,
             const std::function<bool()>* until);

private:
    static bool ownerAlive(const RoutineTask& t);
    void resume(RoutineTask& t);
    void stopTask(RoutineTask& t);
    void finish(RoutineTask& t);
    void sweep();

    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    std::vector<std::unique_ptr<RoutineTask>> spare_;  // freed tasks kept for reuse
    const Time* clock_ = nullptr;                       // the owners' engine clock, bound at the first start
    RoutineId nextId_ = 1;
    bool inEndOfFrame_ = false;
    bool needsSweep_ = false;
};

}  // namespace eng
