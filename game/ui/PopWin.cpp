/*
 * Pays the reward for a beaten boss in one of two ways: Exit pays the plain amount, OnSucess the
 * larger one once an advertisement has been watched. Both use the coin amount taken at showing,
 * raise the boss level, close the popup and end in Leave, which changes the map, leaves the arena
 * and saves. While the ad button waits for its answer, both buttons do nothing.
 */
#include "game/ui/PopWin.h"

#include "game/data/CtrPersistence.h"
#include "game/data/PlayerManager.h"
#include "game/economy/MgrCoin.h"
#include "game/economy/MgrMap.h"
#include "game/services/AdMgr.h"
#include "game/ui/CtrGuide.h"
#include "game/ui/MainUI.h"
#include "game/ui/MgrUI.h"
#include "game/ui/WidgetFinder.h"
#include "engine/ui/Text.h"

namespace {
constexpr int kDiamonds = 5;
constexpr int kAdDiamonds = 15;
constexpr int kAdFactor = 3;
}  // namespace

void PopWin::Init() {
    if (!panel) return;
    const WidgetFinder f(*panel.get(), "PopWin");
    ExitBtn = f.widget<eng::Button>("Bg/ExitBtn");
    Get_ADBtn.wire(f, "Bg/Get_ADBtn", "Bg/Get_ADBtn_noFill", this, &PopWin::Get_ADBtnCilck,
                   &PopWin::Get_ADBtn_noFillClick, &PopWin::ChangeAdBtn);
    CoinText = f.widget<eng::Text>("Bg/Premiums/coin/Text");
    WidgetFinder::onClick(ExitBtn, this, &PopWin::Exit);
}

void PopWin::showUI() {
    BaseUI::showUI();
    if (visable) {
        coinNum = PlayerManager::instance().BossCoin();
        Get_ADBtn.refresh();
        // What the plain choice pays, the more-income fan included.
        WidgetFinder::setText(CoinText, MgrCoin::Payout(coinNum).ToString());
    }
    AdMgr::Instance().ShowRewardedBadge(AdMgr::PopWin, AdMgr::BossScene);
}

void PopWin::Get_ADBtnCilck() {
    if (Get_ADBtn.waiting()) return;
    Get_ADBtn.ask(this, &PopWin::OnSucess, AdMgr::PopWin, AdMgr::BossScene);
}

void PopWin::Exit() {
    // Leaving while an advertisement is pending would pay the plain reward, and a good answer
    // would then pay again and raise the level a second time.
    if (Get_ADBtn.waiting()) return;
    PlayerManager& pm = PlayerManager::instance();
    MgrCoin::instance()->CreatCoins(coinNum);
    pm.LevelUp_boss();
    pm.ChangeMoney_Diamond(kDiamonds, true);
    MgrUI::instance()->showPopup<PopWin>(false);
    Leave();
}

void PopWin::OnSucess(bool sucess) {
    // Without success nothing is paid and the popup stays open.
    if (!sucess) return;
    PlayerManager& pm = PlayerManager::instance();
    pm.ChangeMoney_Diamond(kAdDiamonds, true);
    // A captured 1000 goes out as 3000 here and as 1000 in Exit.
    MgrCoin::instance()->CreatCoins(coinNum * kAdFactor);
    pm.LevelUp_boss();
    MgrUI::instance()->showPopup<PopWin>(false);
    Leave();
}

void PopWin::Leave() {
    MgrMap::instance()->ChangeMap();
    MgrMap::instance()->ExitBoss();
    if (MainUI* ui = MainUI::instance()) ui->ShowUI(true);
    if (CtrGuide* g = CtrGuide::Up()) g->Fans();
    MgrUI::instance()->ShowLoading("");
    // A won stage is kept at once, not only when the game is left.
    CtrPersistence::instance()->save("");
}
