/*
 * Shows the victory and resets the camera, then gives the tap button back on exit.
 */
#include "game/duel/states/playerState_Win.h"

#include "game/duel/CtrCamer.h"
#include "game/duel/CtrPlayerNew.h"
#include "game/duel/GameCtr.h"
#include "game/duel/MgrEffect.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"

void playerState_Win::IntoState(bool click) {
    playerState::IntoState(click);
    if (eng::Animator* ani = entity->ani.get()) {
        // playerState_KO leaves the animator at half speed, so normal speed is restored before the
        // pose starts.
        ani->setSpeed(1);
        ani->setTrigger(GameCtr::win);
    }
    CtrCamer::instance()->restCamera();
    MgrEffect::instance()->ShowWin();
}

void playerState_Win::Exit() {
    if (eng::Button* btn = GameCtr::instance()->ClickBtn.get()) btn->setInteractable(true);
}
