/*
 * Turns the enemy model's "Hit" event into the player's hurt state, a slap sound and a vibration.
 */
#include "game/duel/CtrPlayerHurt.h"

#include "game/audio/AudioManager.h"
#include "game/data/PlayerManager.h"
#include "game/duel/CtrPlayerNew.h"
#include "game/duel/GameCtr.h"

void CtrPlayerHurt::awake() {
    handleEvent("Hit", [this] { Hit(); });
}

void CtrPlayerHurt::Hit() {
    // Passes false for click, so this hurt counts as a normal exchange.
    if (CtrPlayerNew* player = GameCtr::instance()->player.get()) player->ChangeState(StateName::hurt, false);
    AudioManager::instance().PlaySoundAtk();
    PlayerManager::instance().Vibbation();
}
