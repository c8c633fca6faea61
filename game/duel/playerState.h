#pragma once
#include "game/duel/AnimStateInfo.h"

class CtrPlayerNew;

// Base of the player's nine states. A waiting state looks at its fighter's
// animation once per frame and fires Execute once per entry, when the state
// it waits on has played far enough.
class playerState {
public:
    explicit playerState(CtrPlayerNew* sm) : entity(sm) {}
    virtual ~playerState() = default;
    playerState(const playerState&) = delete;
    playerState& operator=(const playerState&) = delete;

    // `click`: the change came from a tap-accelerated exchange.
    virtual void IntoState(bool click);
    virtual void Execute() {}
    virtual void Update() {}
    virtual void Exit() {}

    AnimStateInfo stateinfo;
    CtrPlayerNew* entity;  // the owner; it owns its states
    bool enter = false;    // set on entry, cleared when Execute fires

protected:
    // Takes the fighter's current animation state into `stateinfo`.
    void Look();
    // Fires Execute once per entry when `ready` holds.
    void FireWhen(bool ready);
};
