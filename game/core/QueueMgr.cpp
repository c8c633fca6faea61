/*
 * Works on the front manager only: a frame either starts it, waits while it is initing, or removes
 * it once inited.
 */
#include "game/core/QueueMgr.h"

void QueueMgr::begin(std::function<void()> action) {
    inited = false;
    initComplete = std::move(action);
    begined = true;
}

void QueueMgr::update() {
    if (inited || !begined) return;
    if (mgrs.empty()) {
        // Set already here so that the next update does not start a second done().
        inited = true;
        startRoutine(done());
        return;
    }
    SingleBase* head = mgrs.front();
    if (head->inited) {
        mgrs.pop_front();
        return;
    }
    if (head->initing) return;
    head->Init(nullptr);
}

eng::Routine QueueMgr::done() {
    co_await eng::NextFrame{};
    inited = true;
    begined = false;
    if (initComplete) {
        // Moved out first, so the callback may call begin() again without losing its new action.
        auto complete = std::move(initComplete);
        initComplete = nullptr;
        complete();
    }
}
