#pragma once
#include "game/core/SingleMono.h"
#include "engine/routine/Routine.h"

#include <deque>
#include <functional>

// Brings a list of managers up one after another, then runs a completion
// callback. A manager takes at least two frames: one to start, one to be seen done.
class QueueMgr : public SingleMono<QueueMgr> {
public:
    std::deque<SingleBase*> mgrs;
    bool begined = false;

    void addMember(SingleBase* singleton) { mgrs.push_back(singleton); }
    void begin(std::function<void()> action);
    void update() override;

private:
    eng::Routine done();
};
