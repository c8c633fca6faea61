#include "game/duel/states/playerState_Att.h"

#include "game/core/GuideSteps.h"
#include "game/data/PlayerManager.h"
#include "game/duel/CtrEnemyNew.h"
#include "game/duel/CtrPlayerNew.h"
#include "game/duel/GameCtr.h"
#include "engine/anim/Animator.h"

void playerState_Att::IntoState(bool click) {
    playerState::IntoState(click);
    auto& pm = PlayerManager::instance();
    // Read once: every read rolls the critical hit anew.
    entity->Atk = pm.PlayerAtk();
    if (CtrEnemyNew* enemy = entity->enemy.get()) {
        // A swing that would kill a boss is played as the KO.
        if (enemy->isBoss && enemy->HP <= entity->Atk) {
            entity->ChangeState(StateName::KO, false);
            return;
        }
        // The tutorial's first opponent falls to the KO once a fifth of it is left.
        if (pm.GuideStep() == guidestep::kTapFoe && enemy->HP <= enemy->_HP / 5) {
            entity->ChangeState(StateName::KO, false);
            return;
        }
    }
    if (eng::Animator* ani = entity->ani.get()) {
        ani->setBool(GameCtr::idel, true);
        ani->setTrigger(GameCtr::att);
    }
}
