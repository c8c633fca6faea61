/*
 * Pays the level-up reward by one of three routes, each ending in PlayerManager::LevelUp: with
 * true for the guide button and a finished advertisement, with false otherwise. showUI picks the
 * buttons from the tutorial step. The advertisement press only asks; ShowSucessed gets the answer
 * and closes the popup whichever it is. The guide route sends no level-up report and moves
 * CtrGuide on instead.
 */
#include "game/ui/PopLevelUp.h"

#include "game/core/GuideSteps.h"
#include "game/data/PlayerManager.h"
#include "game/duel/MgrEffect.h"
#include "game/services/AdMgr.h"
#include "game/services/AnalyticsMgr.h"
#include "game/ui/CtrGuide.h"
#include "game/ui/MgrUI.h"
#include "game/ui/WidgetFinder.h"
#include "engine/ui/Text.h"
#include "engine/Log.h"

namespace {

PlayerManager& pm() { return PlayerManager::instance(); }

// Up to this tutorial step the guide button is the only choice.
bool guideChoice() { return pm().GuideStep() <= guidestep::kLevelUp; }

// Called after LevelUp, so the levels are read as they stand once the reward is paid.
void report(bool ad) { AnalyticsMgr::instance().AppEventsLevelUp(pm().level(), pm().level_boss(), 0, 0, ad); }

}  // namespace

void PopLevelUp::Init() {
    if (!panel) return;
    const WidgetFinder f(*panel.get(), "PopLevelUp");
    GetBtn = f.widget<eng::Button>("Bg/LoseBtn");
    GetByADBtn.wire(f, "Bg/Get_ADBtn", "Bg/Get_ADBtn_Nofill", this, &PopLevelUp::OnGetByADBtnClick,
                    &PopLevelUp::OnGetByADBtn_noFillClick, &PopLevelUp::ChangeAdBtn);
    GuideBtn = f.widget<eng::Button>("Bg/GuideBtn");
    CoinText = f.widget<eng::Text>("Bg/Premiums/Coin");
    WidgetFinder::onClick(GetBtn, this, &PopLevelUp::OnGetBtnClick);
    WidgetFinder::onClick(GuideBtn, this, &PopLevelUp::OnGuideBtnClick);
}

void PopLevelUp::showUI() {
    BaseUI::showUI();
    if (!visable) return;
    const bool guide = guideChoice();
    WidgetFinder::show(GetBtn, !guide);
    WidgetFinder::show(GetByADBtn.ad, !guide);
    // Only the guide button shows in the tutorial, whatever the twin showed before.
    if (guide) WidgetFinder::show(GetByADBtn.noFill, false);
    WidgetFinder::show(GuideBtn, guide);
    // Has to follow the show calls above, because the fit goes by the children that are showing.
    if (eng::GameObject* p = panel.get()) fit_.fit(p->find("Bg"));
    if (guide)
        if (CtrGuide* g = CtrGuide::Up()) g->PopPanelGuide(true);
    WidgetFinder::setText(CoinText, pm().LevelUpCoin().ToString());
    // Runs after the visibility is set, so that outside the tutorial refresh() has the last word
    // on the advertisement pair.
    ChangeAdBtn();
    AdMgr::Instance().ShowRewardedBadge(AdMgr::PopLevelUp, AdMgr::MainScene);
}

void PopLevelUp::ChangeAdBtn() {
    if (!guideChoice()) GetByADBtn.refresh();
}

void PopLevelUp::Close() { MgrUI::instance()->showPopup<PopLevelUp>(false); }

void PopLevelUp::OnGetBtnClick() {
    if (GetByADBtn.waiting()) return;
    pm().LevelUp(false);
    Close();
    MgrEffect::instance()->ShowUICoin();
    // The reward is paid before the interstitial is asked for and so does not depend on it.
    AdMgr::Instance().ShowInterstitial(AdMgr::PopLevelUp);
    report(false);
}

void PopLevelUp::OnGetByADBtnClick() {
    if (GetByADBtn.waiting()) return;
    GetByADBtn.ask(this, &PopLevelUp::ShowSucessed, AdMgr::PopLevelUp, AdMgr::MainScene);
}

void PopLevelUp::ShowSucessed(bool sucess) {
    Close();
    eng::Log::error("ShowSucessed:::: close");
    // A failed rewarded advertisement is treated like the plain button: an interstitial is asked
    // for and LevelUp gets false.
    if (!sucess) AdMgr::Instance().ShowInterstitial(AdMgr::PopLevelUp);
    pm().LevelUp(sucess);
    MgrEffect::instance()->ShowUICoin();
    report(sucess);
}

void PopLevelUp::OnGuideBtnClick() {
    if (GetByADBtn.waiting()) return;
    pm().LevelUp(true);
    Close();
    if (CtrGuide* g = CtrGuide::Up()) {
        g->ClickLevelUp();
        g->PopPanelGuide(false);
    }
    MgrEffect::instance()->ShowUICoin();
}
