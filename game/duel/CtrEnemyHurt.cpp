#include "duel/CtrEnemyHurt.h"

#include "audio/AudioManager.h"
#include "data/PlayerManager.h"
#include "duel/CtrEnemyNew.h"
#include "duel/MgrEnemy.h"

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
