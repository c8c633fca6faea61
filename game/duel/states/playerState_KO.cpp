/*
 * Plays the KO swing with the tap button off, stops the animator at the kKoPlayed point, and lets
 * it run on once ShowKoBoss completes.
 */
#include "game/duel/states/playerState_KO.h"

#include "game/duel/CtrCamer.h"
#include "game/duel/CtrPlayerNew.h"
#include "game/duel/GameCtr.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"

namespace {
constexpr float kFrozen = 0;
constexpr float kAfterSweep = 0.5f;  // the rest of the KO slap plays at half speed
}  // namespace

void playerState_KO::IntoState(bool click) {
    playerState::IntoState(click);
    // Stays off when this state ends; playerState_Win::Exit switches it on again.
    if (eng::Button* btn = GameCtr::instance()->ClickBtn.get()) btn->setInteractable(false);
    if (eng::Animator* ani = entity->ani.get()) {
        ani->setBool(GameCtr::idel, true);
        ani->setTrigger(GameCtr::KO);
    }
}

void playerState_KO::Update() {
    look();
    fireWhen(stateinfo.played(AnimStateInfo::kKO, AnimStateInfo::kKoPlayed));
}

void playerState_KO::Execute() {
    // The callback captures a weak handle, so an animator destroyed during the sweep is simply
    // skipped.
    eng::Weak<eng::Animator> ani = entity->ani;
    if (eng::Animator* a = ani.get()) a->setSpeed(kFrozen);
    CtrCamer::instance()->ShowKoBoss().onComplete([ani] {
        if (eng::Animator* a = ani.get()) a->setSpeed(kAfterSweep);
    });
}
