/*
 * Drives a table of nine states with probe states that write their entries and exits into one log
 * on the rig, so a test can read the exact order of calls. A change runs the old state's Exit,
 * makes the new state current and then runs its entry, which may itself ask for another change.
 * Until startIdel is called there is no current state, and a requested change does nothing.
 */
#include "game/duel/states/FighterState.h"
#include "game/duel/states/StateTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Rig;

// Writes "+name(click)" on entry and "-name" on exit into the rig's log.
class Probe : public FighterState<Rig> {
public:
    Probe(Rig* sm, StateName name) : FighterState(sm), name(name) {}
    void IntoState(bool click) override;
    void Exit() override;

    StateName name;
};

template <StateName N>
class ProbeOf : public Probe {
public:
    explicit ProbeOf(Rig* sm) : Probe(sm, N) {}
};

class Rig : public StateTable<Probe, ProbeOf<StateName::idel>, ProbeOf<StateName::att>, ProbeOf<StateName::hurt>,
                              ProbeOf<StateName::died>, ProbeOf<StateName::readyHurt>, ProbeOf<StateName::KO>,
                              ProbeOf<StateName::Win>, ProbeOf<StateName::stop>, ProbeOf<StateName::attReady>> {
public:
    Rig() : StateTable(this) {}

    std::vector<std::string> log;
    // Entering `from` changes on to `to` from inside the entry.
    StateName chainFrom = StateName::stop, chainTo = StateName::stop;
};

void Probe::IntoState(bool click) {
    FighterState::IntoState(click);
    entity->log.push_back("+" + std::string(StateNameText(name)) + (click ? "(click)" : ""));
    // The entry is logged before it chains, so it stands ahead of the exit that the inner change
    // causes. The second condition keeps a chain from a state to itself from recursing without
    // end; with both fields left at stop, nothing chains.
    if (name == entity->chainFrom && name != entity->chainTo) {
        EXPECT_EQ(entity->curState, this) << "current before its entry runs";
        entity->ChangeState(entity->chainTo, false);
    }
}

void Probe::Exit() { entity->log.push_back("-" + std::string(StateNameText(name))); }

using Log = std::vector<std::string>;

TEST(StateTable, NothingChangesBeforeTheStartOrForAnUnknownState) {
    Rig rig;
    rig.ChangeState(StateName::att, true);
    EXPECT_EQ(rig.curState, nullptr);
    // The name reads idel even with no current state, so only curState tells whether the table has
    // started.
    EXPECT_EQ(rig.curStateName(), StateName::idel);
    EXPECT_EQ(rig.log, Log{});

    rig.startIdel();
    EXPECT_EQ(rig.curState, rig.state(StateName::idel));
    EXPECT_EQ(rig.log, Log{}) << "idel is current without its entry";
    EXPECT_FALSE(rig.curState->enter);
    // Rig lists nine states, and none of these numbers names one; the current state must survive
    // the request.
    for (int unknown : {9, -1, 100}) {
        rig.ChangeState(static_cast<StateName>(unknown), false);
        EXPECT_EQ(rig.curStateName(), StateName::idel);
    }
    EXPECT_EQ(rig.log, Log{});
    EXPECT_EQ(rig.state(static_cast<StateName>(9)), nullptr);
    EXPECT_EQ(rig.state(static_cast<StateName>(-1)), nullptr);
}

TEST(StateTable, AChangeLeavesThenEntersAndReenteringRunsBothAgain) {
    Rig rig;
    rig.startIdel();
    rig.ChangeState(StateName::att, true);
    rig.ChangeState(StateName::att, false);
    rig.ChangeState(StateName::readyHurt, false);
    EXPECT_EQ(rig.log, (Log{"-idel", "+att(click)", "-att", "+att", "-att", "+readyHurt"}));
    EXPECT_EQ(rig.curStateName(), StateName::readyHurt);
    EXPECT_TRUE(rig.curState->enter);
}

TEST(StateTable, AnEntryMayChangeOnAndTheChainEndsInsideTheFirstCall) {
    Rig rig;
    rig.startIdel();
    rig.chainFrom = StateName::idel;
    rig.chainTo = StateName::attReady;
    // idel is already current, so it is left and entered again. That entry asks for attReady,
    // which enters without the click because the chain passes false.
    rig.ChangeState(StateName::idel, true);
    EXPECT_EQ(rig.log, (Log{"-idel", "+idel(click)", "-idel", "+attReady"}));
    EXPECT_EQ(rig.curStateName(), StateName::attReady);
}

}  // namespace
