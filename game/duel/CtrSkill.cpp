/*
 * Starts the three boosts switched off and takes the tick's time from each one that is running,
 * ending it once its remaining time reaches zero or less. The attack boost also refreshes the
 * interface and puts out the player's hand flame when it ends.
 */
#include "game/duel/CtrSkill.h"

#include "game/core/MgrMsg.h"
#include "game/data/PlayerManager.h"
#include "game/duel/CtrPlayerNew.h"
#include "game/duel/GameCtr.h"

void CtrSkill::Init(std::function<void()> initComplete) {
    SingleBase::Init(std::move(initComplete));
    _tripleATK = tripleATK(0);
    _tripleSpeed = tripleSpeed(0);
    _tripleCoin = tripleCoin(0);
    // The exists() check lets the player's data ask for the multiplier when there is no skill
    // manager; it then gets 1.
    PlayerManager::instance().tripleATK = [] { return exists() ? instance()->GetTripleATK() : 1.0f; };
}

void CtrSkill::DoUpdate100(float deltaTime) {
    SingleBase::DoUpdate100(deltaTime);
    if (_tripleATK.used) {
        _tripleATK.CurDuration -= deltaTime;
        if (_tripleATK.CurDuration <= 0) {
            _tripleATK.Used(false);
            MgrMsg::UpdataUI.raise();
            if (CtrPlayerNew* p = GameCtr::instance()->player.get()) p->ShowFire(false);
        }
    }
    if (_tripleCoin.used) {
        _tripleCoin.CurDuration -= deltaTime;
        if (_tripleCoin.CurDuration <= 0) _tripleCoin.Used(false);
    }
    if (_tripleSpeed.used) {
        _tripleSpeed.CurDuration -= deltaTime;
        if (_tripleSpeed.CurDuration <= 0) _tripleSpeed.Used(false);
    }
}
