#include "duel/CtrPlayerHurt.h"

#include "audio/AudioManager.h"
#include "data/PlayerManager.h"
#include "duel/CtrPlayerNew.h"
#include "duel/GameCtr.h"

void CtrPlayerHurt::awake() {
    handleEvent("Hit", [this] { Hit(); });
}

void CtrPlayerHurt::Hit() {
    if (CtrPlayerNew* player = GameCtr::instance()->player.get()) player->ChangeState(StateName::hurt, false);
    AudioManager::instance().PlaySoundAtk();
    PlayerManager::instance().Vibbation();
}
