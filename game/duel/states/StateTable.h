#pragma once
#include "game/duel/states/StateName.h"

#include <array>
#include <cstddef>
#include <tuple>

// A fighter's state machine: one instance of each of its nine state classes,
// listed in StateName order, built with the fighter and kept for its life, so
// a fighter allocates nothing for its states. Fighters inherit it to offer
// `curState`, `ChangeState` and `curStateName` as their own.
template <class State, class... Kinds>
class StateTable {
public:
    static constexpr size_t kStates = static_cast<size_t>(StateName::attReady) + 1;
    static_assert(sizeof...(Kinds) == kStates, "one state class for each StateName, in its order");

    template <class Owner>
    explicit StateTable(Owner* sm) : states_(ownerFor<Kinds>(sm)...) {
        dicState = std::apply([](Kinds&... s) { return std::array<State*, kStates>{&s...}; }, states_);
    }

    State* curState = nullptr;  // none until startIdel

    // Makes idel current without running its entry.
    void startIdel() { curState = state(StateName::idel); }

    // Leaves the current state and enters `next`; before startIdel, or for an
    // unknown state, nothing changes.
    void ChangeState(StateName next, bool click) {
        State* found = state(next);
        if (!curState || !found) return;
        curState->Exit();
        curState = found;
        curState->IntoState(click);
    }

    // The current state's identifier (idel before startIdel).
    StateName curStateName() const {
        for (size_t i = 0; i < kStates; ++i)
            if (dicState[i] == curState) return static_cast<StateName>(i);
        return StateName::idel;
    }

    // The state kept for `name`; nullptr for an unknown one.
    State* state(StateName name) const {
        const auto i = static_cast<size_t>(name);
        return i < kStates ? dicState[i] : nullptr;
    }

private:
    // The owner once for each state class, to build them all from one pointer.
    template <class>
    static auto ownerFor(auto* sm) {
        return sm;
    }

    std::tuple<Kinds...> states_;
    std::array<State*, kStates> dicState{};  // by StateName value
};
