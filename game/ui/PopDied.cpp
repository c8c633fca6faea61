/*
 * Handles the choice after a lost boss fight. Init looks up the widgets and connects the presses,
 * and showUI refreshes the button pair and the diamond count at each showing. Both ways of
 * reviving end in Revive, the diamond press directly and the advertisement through the answer that
 * OnSucess receives. While Get_ADBtn.waiting() holds, the diamond, advertisement and exit presses
 * are ignored, so a pending advertisement cannot be combined with another choice.
 */
#include "game/ui/PopDied.h"

#include "game/data/CtrPersistence.h"
#include "game/data/PlayerManager.h"
#include "game/duel/CtrPlayerNew.h"
#include "game/duel/GameCtr.h"
#include "game/duel/MgrEffect.h"
#include "game/services/AdMgr.h"
#include "game/services/AnalyticsMgr.h"
#include "game/ui/MainUI.h"
#include "game/ui/MgrUI.h"
#include "game/ui/WidgetFinder.h"
#include "engine/ui/Text.h"

namespace {

// Null outside a duel or when the duel has no player; exists() is asked first so that instance()
// is not reached without a controller.
CtrPlayerNew* player() { return GameCtr::exists() ? GameCtr::instance()->player.get() : nullptr; }

}  // namespace

void PopDied::Init() {
    if (!panel) return;
    const WidgetFinder f(*panel.get(), "PopDied");
    ExitBtn = f.widget<eng::Button>("Bg/ExitBtn");
    GetByDiam = f.widget<eng::Button>("Bg/GetByDiam");
    Get_ADBtn.wire(f, "Bg/Get_ADBtn", "Bg/Get_ADBtn_noFill", this, &PopDied::Get_ADBtnCilck,
                   &PopDied::Get_ADBtn_noFillClick, &PopDied::ChangeAdBtn);
    diamondText = f.widget<eng::Text>("Bg/GetByDiam/youhave");
    WidgetFinder::onClick(GetByDiam, this, &PopDied::GetByDiamClick);
    WidgetFinder::onClick(ExitBtn, this, &PopDied::Exit);
}

void PopDied::showUI() {
    BaseUI::showUI();
    if (visable) {
        Get_ADBtn.refresh();
        WidgetFinder::setText(diamondText, std::to_string(PlayerManager::instance().Money_Diamond()));
    }
    AdMgr::Instance().ShowRewardedBadge(AdMgr::PopDied, AdMgr::BossScene);
}

void PopDied::GetByDiamClick() {
    if (Get_ADBtn.waiting()) return;
    PlayerManager& pm = PlayerManager::instance();
    // A player with exactly 10 diamonds passes; one with 9 returns here and the popup stays open.
    if (pm.Money_Diamond() < kRevivePrice) return;
    pm.ChangeMoney_Diamond(kRevivePrice, false);
    Revive("zuanshi");
    // What diamonds bought is kept at once.
    CtrPersistence::instance()->save("");
}

void PopDied::Get_ADBtnCilck() {
    if (Get_ADBtn.waiting()) return;
    Get_ADBtn.ask(this, &PopDied::OnSucess, AdMgr::PopDied, AdMgr::BossScene);
}

void PopDied::OnSucess(bool sucess) {
    // A false answer changes nothing, so the player can still pay, ask again or leave.
    if (sucess) Revive("AD");
}

void PopDied::Revive(const std::string& how) {
    // Without a player the HP and state steps are skipped, yet the popup still closes and the
    // report is sent.
    if (CtrPlayerNew* p = player()) {
        p->RecoverHp();
        p->ChangeState(StateName::idel, false);
    }
    MgrUI::instance()->showPopup<PopDied>(false);
    MgrEffect::instance()->ShowRevive();
    AnalyticsMgr::instance().AppEventsStageRest(PlayerManager::instance().level_boss(), how);
}

void PopDied::Exit() {
    if (Get_ADBtn.waiting()) return;
    if (MainUI* ui = MainUI::instance()) ui->ExitBoss();
    if (CtrPlayerNew* p = player()) p->RecoverHp();
    MgrUI::instance()->showPopup<PopDied>(false);
    MgrUI::instance()->ShowLoading("");
    AnalyticsMgr::instance().AppEventsStageRest(PlayerManager::instance().level_boss(), "Exit");
}
