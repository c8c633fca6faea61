/*
 * On the "Hit" event, puts the current opponent into its hurt state, then plays the attack sound
 * and haptic pulse, which need the enemy manager but no opponent.
 */
#include "game/duel/CtrEnemyHurt.h"

#include "game/audio/AudioManager.h"
#include "game/data/PlayerManager.h"
#include "game/duel/CtrEnemyNew.h"
#include "game/duel/MgrEnemy.h"

void CtrEnemyHurt::awake() {
    handleEvent("Hit", [this] { Hit(); });
}

void CtrEnemyHurt::Hit() {
    MgrEnemy* mgr = MgrEnemy::instance();
    if (!mgr) return;
    if (CtrEnemyNew* enemy = mgr->curEnemy.get()) enemy->ChangeState(StateName::hurt, false);
    AudioManager::instance().PlaySoundAtk();
    PlayerManager::instance().Vibbation();
}
