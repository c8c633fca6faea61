#pragma once
#include "game/duel/AnimStateInfo.h"

// Base of a fighter's nine states, `Owner` being the fighter. A waiting state
// looks at its fighter's animation once per frame and fires Execute once per
// entry, when the state it waits on has played far enough.
template <class Owner>
class FighterState {
public:
    explicit FighterState(Owner* sm) : entity(sm) {}
    virtual ~FighterState() = default;
    FighterState(const FighterState&) = delete;
    FighterState& operator=(const FighterState&) = delete;

    // `click`: the change came from a tap-accelerated exchange.
    virtual void IntoState(bool /*click*/) { enter = true; }
    virtual void Execute() {}
    virtual void Update() {}
    virtual void Exit() {}

    AnimStateInfo stateinfo;
    Owner* entity;       // the owner; it owns its states
    bool enter = false;  // set on entry, cleared when Execute fires

protected:
    // Takes the fighter's current animation state into `stateinfo`.
    void look() { stateinfo = AnimStateInfo::of(entity->ani.get()); }

    // Fires Execute once per entry when `ready` holds.
    void fireWhen(bool ready) {
        if (!ready || !enter) return;
        enter = false;
        Execute();
    }
};
