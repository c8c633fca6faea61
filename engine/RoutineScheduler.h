#pragma once

namespace eng {

class Component;

// Runs the timed routines owned by components.
class RoutineScheduler {
public:
    void update() {}
    void endOfFrame() {}
    void stopOwner(const Component*) {}
};

}  // namespace eng
