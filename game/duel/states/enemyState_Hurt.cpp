/*
 * Resolves one slap landing on the opponent. IntoState starts the hurt animation, counts the hit,
 * takes the damage off HP and then either sends the opponent to died or stays here. Update waits
 * for the clip that matches GameCtr's Click flag, and Execute hands the turn on. All three read
 * Click, and Execute clears it.
 */
#include "game/duel/states/enemyState_Hurt.h"

#include "game/core/GuideHook.h"
#include "game/core/GuideSteps.h"
#include "game/data/PlayerManager.h"
#include "game/duel/CtrEnemyNew.h"
#include "game/duel/CtrPlayerNew.h"
#include "game/duel/GameCtr.h"
#include "game/duel/MgrMoveText.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"

namespace {
constexpr int kQuickHits = 5;   // tap-accelerated hits before the enemy's turn
constexpr int kNormalHits = 2;  // normal hits before the enemy's turn
}  // namespace

void enemyState_Hurt::IntoState(bool click) {
    enemyState::IntoState(click);
    GameCtr* game = GameCtr::instance();
    game->ShowDeskShake();
    eng::Animator* ani = entity->ani.get();
    if (game->Click) {
        if (ani) ani->setTrigger(GameCtr::hurtQuick);
        ++entity->count_click;
    } else {
        if (ani) ani->setTrigger(GameCtr::hurt);
        ++entity->count;
    }
    auto& pm = PlayerManager::instance();
    if (pm.GuideStep() != guidestep::kTapFoe) {
        CtrPlayerNew* player = entity->_Player.get();
        const BigInt damage = player ? player->Atk : BigInt::zero;
        entity->HP = entity->HP - damage;
        MgrMoveText::instance()->ShowEnemyText(damage.ToString());
    } else {
        // The tutorial's first opponent: five hits whatever the attack.
        if (GuideHook* g = GuideHook::Up()) g->Click();
        // With _HP at 100 each hit takes 20, so four hits leave 20, which playerState_Att compares
        // with the same fifth and plays as the KO.
        const BigInt damage = entity->_HP / 5;
        entity->HP = entity->HP - damage;
        MgrMoveText::instance()->ShowEnemyText(damage.ToString());
    }
    entity->Hurt();
    if (entity->HP <= BigInt::zero) {
        entity->ChangeState(StateName::died, false);
        entity->count = 0;
        return;
    }
    eng::GameObject* prop = entity->hurtPr.get();
    if (entity->showhurt && prop && !prop->activeSelf()) prop->setActive(true);
    entity->showHurtEffect();
}

void enemyState_Hurt::Update() {
    look();
    const auto awaited = GameCtr::instance()->Click ? AnimStateInfo::kHurtQuick : AnimStateInfo::kHurt;
    fireWhen(stateinfo.played(awaited, AnimStateInfo::kPlayed) || stateinfo.isName(AnimStateInfo::kIdel));
}

// The turn rule: the player slaps again, or the enemy takes its turn.
void enemyState_Hurt::Execute() {
    if (GameCtr::GuideHolds()) return;
    GameCtr* game = GameCtr::instance();
    CtrPlayerNew* player = entity->_Player.get();
    if (game->Click) {
        // Quick hits have their own count: after the first four the player swings again, and the
        // fifth gives the enemy its turn.
        if (entity->count_click < kQuickHits) {
            if (player) player->ChangeState(StateName::idel, true);
        } else {
            entity->ChangeState(StateName::attReady, false);
            entity->count_click = 0;
        }
        // Cleared after ChangeState, so a state entered during that call, such as
        // enemyState_HurtReady, still reads the tap.
        game->Click = false;
        return;
    }
    // The count is 1 after the first normal hit, so the player slaps again; at 2 the enemy readies
    // its own slap.
    if (entity->count < kNormalHits) {
        if (player) player->ChangeState(StateName::idel, false);
    } else {
        entity->ChangeState(StateName::attReady, false);
        entity->count = 0;
    }
}
