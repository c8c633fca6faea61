#include "engine/routine/RoutineScheduler.h"

#include "engine/scene/Component.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/Time.h"

#include <utility>

namespace eng {

namespace {
// Float frame deltas summed to a round duration can fall a hair short of it;
// without this slack a 0.5 s wait at 1/60 s could take 31 frames instead of 30.
constexpr double kWaitSlack = 1e-6;
}  // namespace

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() {
    for (size_t i = 0; i < tasks_.size(); ++i) finish(*tasks_[i]);
}

RoutineId RoutineScheduler::start(Component* owner, Routine routine) {
    if (!routine || !owner || owner->destroying() || !owner->gameObject() ||
        !owner->gameObject()->activeInHierarchy())
        return 0;
    if (!clock_) clock_ = &owner->engine().time();
    std::unique_ptr<RoutineTask> slot;
    if (spare_.empty()) {
        slot = std::make_unique<RoutineTask>();
    } else {
        slot = std::move(spare_.back());
        spare_.pop_back();
        *slot = RoutineTask{};
    }
    RoutineTask& t = *slot;
    Routine::Handle h = routine.release();
    t.scheduler = this;
    t.id = nextId_++;
    t.owner = owner;
    t.ownerRef = owner;
    owner->routineOwner_ = true;
    t.root = h;
    t.leaf = h;
    t.armedFrame = clock_->frameCount();
    h.promise().task = &t;
    tasks_.push_back(std::move(slot));
    RoutineId id = t.id;
    resume(t);
    return id;
}

void RoutineScheduler::stop(RoutineId id, const Component* owner) {
    for (auto& t : tasks_) {
        if (t->id != id || !t->root) continue;
        if (!owner || t->owner == owner) stopTask(*t);
        return;
    }
}

void RoutineScheduler::stopOwner(const Component* owner) {
    // Every deactivated component comes here; most never started a routine.
    if (!owner || !owner->routineOwner_) return;
    // Index loop: destroying a frame may start routines elsewhere.
    for (size_t i = 0; i < tasks_.size(); ++i)
        if (tasks_[i]->root && tasks_[i]->owner == owner) stopTask(*tasks_[i]);
    // All stopped now: the loop also reaches routines that frames destroyed in it started.
    owner->routineOwner_ = false;
}

bool RoutineScheduler::running(RoutineId id) const {
    for (auto& t : tasks_)
        if (t->id == id) return t->root && !t->stopped;
    return false;
}

size_t RoutineScheduler::count() const {
    size_t n = 0;
    for (auto& t : tasks_)
        if (t->root && !t->stopped) ++n;
    return n;
}

void RoutineScheduler::update() {
    if (!clock_) return;
    const int64_t frame = clock_->frameCount();
    const double dt = clock_->deltaTime();
    const double realDt = clock_->unscaledDeltaTime();
    // Index loop: routines started here join the list and wait for a later frame.
    for (size_t i = 0; i < tasks_.size(); ++i) {
        RoutineTask& t = *tasks_[i];
        if (!t.root || t.running || t.armedFrame >= frame) continue;
        if (t.wait == RoutineWait::EndOfFrame || t.wait == RoutineWait::None) continue;
        if (!ownerAlive(t)) {
            stopTask(t);
            continue;
        }
        switch (t.wait) {
            case RoutineWait::NextFrame: resume(t); break;
            case RoutineWait::Seconds:
            case RoutineWait::RealSeconds:
                t.waited += t.wait == RoutineWait::Seconds ? dt : realDt;
                if (t.waited >= t.seconds - kWaitSlack) resume(t);
                break;
            case RoutineWait::Until: {
                // Marked running: the condition may stop this very routine.
                t.running = true;
                bool met = !*t.until || (*t.until)();
                t.running = false;
                if (t.stopped)
                    finish(t);
                else if (met)
                    resume(t);
                break;
            }
            default: break;
        }
    }
    sweep();
}

void RoutineScheduler::endOfFrame() {
    if (!clock_) return;
    const int64_t frame = clock_->frameCount();
    inEndOfFrame_ = true;
    for (size_t i = 0; i < tasks_.size(); ++i) {
        RoutineTask& t = *tasks_[i];
        if (!t.root || t.running || t.wait != RoutineWait::EndOfFrame) continue;
        if (t.armedAtEnd && t.armedFrame >= frame) continue;  // armed in this phase: next frame's
        if (!ownerAlive(t)) {
            stopTask(t);
            continue;
        }
        resume(t);
    }
    inEndOfFrame_ = false;
    sweep();
}

void RoutineScheduler::arm(RoutineTask& task, std::coroutine_handle<> at, RoutineWait wait, double seconds,
                           const std::function<bool()>* until) {
    task.leaf = at;
    task.wait = wait;
    task.seconds = seconds;
    task.waited = 0;
    task.until = until;
    task.armedFrame = clock_->frameCount();
    task.armedAtEnd = inEndOfFrame_;
}

bool RoutineScheduler::ownerAlive(const RoutineTask& t) {
    const Component* c = t.ownerRef.get();
    return c && !c->destroying();
}

void RoutineScheduler::resume(RoutineTask& t) {
    t.wait = RoutineWait::None;
    t.until = nullptr;
    t.running = true;
    t.leaf.resume();
    t.running = false;
    if (t.finished || t.stopped) finish(t);
}

void RoutineScheduler::stopTask(RoutineTask& t) {
    if (t.running)
        t.stopped = true;
    else
        finish(t);
}

void RoutineScheduler::finish(RoutineTask& t) {
    std::coroutine_handle<> root = std::exchange(t.root, {});
    if (!root) return;
    // Cleared first: the frames' destructors may call back into the scheduler.
    t.leaf = {};
    t.wait = RoutineWait::None;
    t.until = nullptr;
    t.owner = nullptr;
    t.ownerRef = {};
    needsSweep_ = true;
    root.destroy();
}

void RoutineScheduler::sweep() {
    if (!needsSweep_) return;
    needsSweep_ = false;
    // Keeps the live ones in start order and parks the rest for reuse.
    size_t keep = 0;
    for (size_t i = 0; i < tasks_.size(); ++i) {
        if (!tasks_[i]->root) continue;
        if (keep != i) std::swap(tasks_[keep], tasks_[i]);
        ++keep;
    }
    while (tasks_.size() > keep) {
        spare_.push_back(std::move(tasks_.back()));
        tasks_.pop_back();
    }
}

}  // namespace eng
