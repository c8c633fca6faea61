#include "game/economy/MgrRebirth.h"

#include "game/core/MgrMsg.h"
#include "game/data/CtrPersistence.h"
#include "game/data/PlayerManager.h"
#include "game/duel/CtrPlayerNew.h"
#include "game/duel/GameCtr.h"
#include "game/duel/MgrEnemy.h"
#include "game/economy/MgrCoin.h"
#include "game/economy/MgrMap.h"
#include "game/services/AdMgr.h"

void MgrRebirth::Rebirth() {
    // Pickups waiting are lost; those flying pay nothing once the count has changed.
    MgrCoin::instance()->Rebrith();
    PlayerManager& pm = PlayerManager::instance();
    pm.Rebirth();
    // Full health at the start's maximum, on the bar as in the record.
    if (GameCtr::exists())
        if (CtrPlayerNew* player = GameCtr::instance()->player.get()) player->RecoverHp();
    MgrMap::instance()->Rebirth();
    MgrMsg::RebirthReset.raise();
    if (MgrEnemy* enemies = MgrEnemy::instance()) enemies->Rebirth();
    AdMgr::Instance().LevelStart(pm.level());
    // A rebirth is kept at once: the reset and the multiplier must not be lost.
    CtrPersistence::instance()->save("");
}
