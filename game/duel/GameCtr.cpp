/*
 * Sets up the duel and drives the player's side of it. Init builds the parts in an order they
 * depend on, and DoUpdate then ticks the player's state unless the tutorial holds it. Taps are
 * counted in PlayerManager and may speed up both fighters. Messages from MgrMsg lead to healing,
 * renaming and the boss report, whose counters start again after each win.
 */
#include "game/duel/GameCtr.h"

#include "game/core/FindOrLog.h"
#include "game/core/GuideSteps.h"
#include "game/core/MgrMsg.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerManager.h"
#include "game/duel/CtrEnemyHurt.h"
#include "game/duel/CtrEnemyNew.h"
#include "game/duel/CtrPlayerNew.h"
#include "game/duel/CtrSkill.h"
#include "game/duel/MgrEnemy.h"
#include "game/duel/states/playerState.h"
#include "game/economy/MgrSkin.h"
#include "engine/anim/Animator.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "game/services/AnalyticsMgr.h"
#include "game/ui/WidgetFinder.h"

#include <string>

namespace {

eng::GameObject* sceneObject(std::string_view path) { return FindOrLog::scene("GameCtr", path); }

// Every skin model slaps through the impact hook; a model the scene gives none gets one here.
void hookPlayerModels(eng::GameObject* playerRoot) {
    // The models are looked up by number as children of the player root, "0" up to kModels - 1;
    // numbers without a child are skipped.
    for (int k = 0; k < MgrEnemy::kModels; ++k)
        if (eng::GameObject* model = playerRoot->find(std::to_string(k)))
            if (!model->getComponent<CtrEnemyHurt>()) model->addComponent<CtrEnemyHurt>();
}

}  // namespace

// The order matters. CtrSkill comes before the player because changeModel reads the triple
// attack's state, and the player component is added before MgrSkin so there is a fighter to
// receive the animator. Without the player root the set-up stops early and inited stays false, so
// DoUpdate does no duel work.
void GameCtr::Init(std::function<void()> initComplete) {
    SingleBase::Init(std::move(initComplete));
    followPlayerRecord();
    CtrSkill::instance()->Init(nullptr);
    if (eng::GameObject* go = sceneObject("Root/deskRoot/zhuozi")) desk = go->getComponent<eng::Animator>();
    if (eng::GameObject* go = sceneObject("UIRoot/Click")) {
        ClickBtn = go->getComponent<eng::Button>();
        WidgetFinder::onClick(ClickBtn, this, &GameCtr::OnBtnClick);
    }
    eng::GameObject* playerRoot = sceneObject("Root/Player");
    if (!playerRoot) return;
    hookPlayerModels(playerRoot);
    player = playerRoot->addComponent<CtrPlayerNew>();
    // Shows the worn skin's model and hands its controller to the player.
    MgrSkin::instance()->Init(nullptr);
    player->Init();
    if (eng::GameObject* enemyRoot = sceneObject("Root/Enemy")) enemyRoot->addComponent<MgrEnemy>()->Init();
    inited = true;
}

// The step that buys the upgrade is still held; the duel runs on its own from the step after it,
// or at once when no tutorial is active.
bool GameCtr::GuideHolds() {
    auto& pm = PlayerManager::instance();
    return pm.isGuide() && pm.GuideStep() <= guidestep::kFirstUpgrade;
}

void GameCtr::DoUpdate() {
    SingleBase::DoUpdate();
    if (!inited) return;
    CtrPlayerNew* p = player.get();
    if (!p || !p->curState) return;
    auto& pm = PlayerManager::instance();
    // In the tutorial's first step only the first opponent's knock-out runs on its own.
    if (pm.isGuide() && pm.GuideStep() == guidestep::kTapFoe && p->curStateName() == StateName::KO)
        p->curState->Update();
    // This also ends the frame after the knock-out tick above, for as long as kTapFoe is not past
    // kFirstUpgrade; otherwise the same state would be updated twice in one frame.
    if (GuideHolds()) return;
    p->curState->Update();
}

// Counting comes before the early exits, so a tap on a dead opponent or during a knock-out still
// goes into the report, though it changes neither the speed nor Click.
void GameCtr::OnBtnClick() {
    auto& pm = PlayerManager::instance();
    CtrPlayerNew* p = player.get();
    ++pm.ClickCount_Boss;
    // Every tap since the last boss win, for the "Stage" report.
    ++pm.ClickCount;
    MgrEnemy* mgr = MgrEnemy::instance();
    CtrEnemyNew* enemy = mgr ? mgr->curEnemy.get() : nullptr;
    if (enemy && enemy->isdied) return;
    if (p) {
        const StateName s = p->curStateName();
        if (s == StateName::KO || s == StateName::Win) return;
        // In the first tutorial steps a tap starts the next slap; one the
        // opponent is already braced for is left to land.
        const bool slapComing = enemy && enemy->curStateName() == StateName::readyHurt;
        // Going back to idle is what lets a tap start another slap while GuideHolds keeps the
        // state from ticking. With the opponent in readyHurt a slap is already on its way, and the
        // change would cut it off.
        if (pm.isGuide() && pm.GuideStep() <= guidestep::kTapCoins && !slapComing)
            p->ChangeState(StateName::idel, false);
        p->SetBothSpeeds(kTapSpeed);
    }
    // Reached even when there is no player component, since only the speed change needs one.
    Click = true;
}

void GameCtr::ShowDeskShake() {
    if (eng::Animator* d = desk.get()) d->setTrigger("shake");
}

// Only the per-fight tap count restarts here; ClickCount keeps running over several attempts until
// a boss is beaten.
void GameCtr::EnterBoss() {
    PlayerManager::instance().ClickCount_Boss = 0;
    if (CtrPlayerNew* p = player.get()) p->RecoverHp();
}

void GameCtr::followPlayerRecord() {
    MgrMsg::HpLevelUp.add(this, &GameCtr::recoverPlayerHp);
    MgrMsg::ChangeName.add(this, &GameCtr::renamePlayer);
    MgrMsg::LevelUp_Boss.add(this, &GameCtr::bossBeaten);
}

void GameCtr::recoverPlayerHp() {
    if (CtrPlayerNew* p = player.get()) p->RecoverHp();
}

void GameCtr::renamePlayer() {
    if (CtrPlayerNew* p = player.get()) p->ChangeName();
}

void GameCtr::bossBeaten() { ExitBoss(true); }

// A loss returns before the resets, so the taps and coins of failed attempts add up into the next
// win's report. For example, 40 taps in a lost try and 60 up to the win are reported as a
// ClickCount of 100.
void GameCtr::ExitBoss(bool win) {
    if (!win) return;
    auto& pm = PlayerManager::instance();
    // The report has to go out before the counters below are cleared. It runs on the LevelUp_Boss
    // message and names the level one below the current one.
    AnalyticsMgr::instance().AppEventsStage(pm.level_boss() - 1, PlayerData::instance().CurKillCount_boss,
                                            pm.ClickCount, pm.ClickCount_Boss, pm.ClickCount_Coin, pm.Collect_Coin,
                                            0, 0);
    pm.ClickCount_Coin = 0;
    pm.Collect_Coin = BigInt::zero;
    pm.ClickCount = 0;
}
