/*
 * Entering the win puts the animator back to speed 1 before its trigger, rests the camera and
 * requests the delayed win effect; leaving makes the click button usable again.
 */
#include "duel/playerState_Win.h"

#include "duel/CtrCamer.h"
#include "duel/CtrPlayerNew.h"
#include "duel/GameCtr.h"
#include "duel/MgrEffect.h"
#include "engine/Animator.h"
#include "engine/ui/Button.h"

void playerState_Win::IntoState(bool click) {
    playerState::IntoState(click);
    if (eng::Animator* ani = entity->ani.get()) {
        ani->setSpeed(1);
        ani->setTrigger(GameCtr::win);
    }
    CtrCamer::instance()->restCamera();
    MgrEffect::instance()->ShowWin();
}

void playerState_Win::Exit() {
    if (eng::Button* btn = GameCtr::instance()->ClickBtn.get()) btn->setInteractable(true);
}
