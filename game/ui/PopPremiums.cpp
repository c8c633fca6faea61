/*
 * Offers one bonus, chosen by the popup's parameter, and grants it according to the button
 * pressed. showUI sets the buttons, works out the coin amount and reads the kind, then UpdateUI
 * draws that kind. The advertisement's answer and the guide button both run Onsucessed, while
 * GetBtn goes to GiveGift. The fields type and coin carry the offer from the showing to the press,
 * so the handlers grant from the same values the popup was drawn with.
 */
#include "game/ui/PopPremiums.h"

#include "game/core/GuideSteps.h"
#include "game/core/MgrMsg.h"
#include "game/data/PlayerManager.h"
#include "game/duel/CtrPlayerNew.h"
#include "game/duel/CtrSkill.h"
#include "game/duel/GameCtr.h"
#include "game/duel/MgrEffect.h"
#include "game/economy/premiumsType.h"
#include "game/services/AdMgr.h"
#include "game/services/AnalyticsMgr.h"
#include "game/ui/CtrGuide.h"
#include "game/ui/MgrUI.h"
#include "game/ui/WidgetFinder.h"
#include "engine/ui/Text.h"

#include <charconv>

namespace {

PlayerManager& pm() { return PlayerManager::instance(); }

// Up to this tutorial step the guide button is the only choice.
bool guideChoice() { return pm().GuideStep() <= guidestep::kPremiums; }

// The kind a parameter names; nothing for a text that is no whole number.
std::optional<int> kindOf(const std::string& text) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character it cannot use, so the end is tested as well: "3"
    // gives 3, while "3x" also reads 3 but stops early and is refused. An empty text or a number
    // too large for int sets the error. A negative number passes here and is left to the range
    // test in UpdateUI.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

}  // namespace

void PopPremiums::Init() {
    if (!panel) return;
    const WidgetFinder f(*panel.get(), "PopPremiums");
    GetByAdBtn.wire(f, "Bg/Get_ADBtn", "Bg/Get_ADBtn_nofill", this, &PopPremiums::OnGetByAdBtnClick,
                    &PopPremiums::OnGetByAdBtn_nofillClick, &PopPremiums::ChangeAdBtn);
    GetByAdBtn_text = f.widget<eng::Text>("Bg/Get_ADBtn/Text");
    GetBtn = f.widget<eng::Button>("Bg/LoseBtn");
    GetBtn_text = f.widget<eng::Text>("Bg/LoseBtn/Text");
    GuideBtn = f.widget<eng::Button>("Bg/GuideBtn");
    time_ = f.object("Bg/Premiums/time");
    doubleSpeed = f.object("Bg/Premiums/doubleSpeed");
    doubleRevnue = f.object("Bg/Premiums/doubleRevnue");
    doubleATK = f.object("Bg/Premiums/doubleATK");
    Coin = f.object("Bg/Premiums/Coin");
    Diamond = f.object("Bg/Premiums/Diamond");
    WidgetFinder::onClick(GetBtn, this, &PopPremiums::OnGetBtnClick);
    WidgetFinder::onClick(GuideBtn, this, &PopPremiums::OnGuideBtnClick);
}

void PopPremiums::showUI() {
    BaseUI::showUI();
    if (!visable) return;
    const bool guide = guideChoice();
    WidgetFinder::show(GetByAdBtn.ad, !guide);
    WidgetFinder::show(GetBtn, !guide);
    // In the tutorial ChangeAdBtn leaves the pair alone, so a twin left on by an earlier showing
    // has to be hidden here.
    if (guide) WidgetFinder::show(GetByAdBtn.noFill, false);
    WidgetFinder::show(GuideBtn, guide);
    // Measured after the buttons are switched, since the panel is fitted to the children that are
    // showing.
    if (eng::GameObject* p = panel.get()) fit_.fit(p->find("Bg"));
    if (guide)
        if (CtrGuide* g = CtrGuide::Up()) g->PopPanelGuide(true);
    // A boss reward of 1000 makes this 500. It is worked out at each showing, so an offer kept
    // from before still follows the present boss reward.
    coin = pm().BossCoin() * kCoinShare;
    // With no parameter, or one that is no number, type keeps its value, which is -1 until a first
    // number arrives.
    if (param)
        if (std::optional<int> kind = kindOf(*param)) type = *kind;
    UpdateUI();
    AdMgr::Instance().ShowRewardedBadge(AdMgr::PopPremiums, AdMgr::MainScene);
}

void PopPremiums::ChangeAdBtn() {
    if (!guideChoice()) GetByAdBtn.refresh();
}

void PopPremiums::UpdateUI() {
    ChangeAdBtn();
    // A number outside the known kinds leaves the offer's widgets and texts as they were; the
    // advertisement pair has been refreshed by then.
    if (type < 0 || type >= kPremiumsTypeCount) return;
    const auto kind = static_cast<premiumsType>(type);
    // The three boosts share the time_ object and the button texts. GiveGift has nothing for them,
    // hence "Lose it" on the declining button.
    const bool boost = kind == premiumsType::doubleSpeed || kind == premiumsType::doubleRevnue ||
                       kind == premiumsType::doubleATK;
    WidgetFinder::show(time_, boost);
    WidgetFinder::show(doubleSpeed, kind == premiumsType::doubleSpeed);
    WidgetFinder::show(doubleRevnue, kind == premiumsType::doubleRevnue);
    WidgetFinder::show(doubleATK, kind == premiumsType::doubleATK);
    WidgetFinder::show(Coin, kind == premiumsType::coin);
    WidgetFinder::show(Diamond, kind == premiumsType::Diamond);
    // These texts must agree with the constants: coins are paid kAdFactor = 3 times over, and 25
    // diamonds against a gift of 5 make x5.
    const char* adText = boost ? "Get it" : kind == premiumsType::coin ? "Get x3" : "Get x5";
    WidgetFinder::setText(GetByAdBtn_text, adText);
    WidgetFinder::setText(GetBtn_text, boost ? "Lose it" : "Get x1");
    if (kind == premiumsType::coin)
        if (eng::GameObject* c = Coin.get())
            if (auto* t = c->getComponent<eng::Text>()) t->setText("+" + coin.ToString());
}

void PopPremiums::OnGetByAdBtnClick() {
    if (GetByAdBtn.waiting()) return;
    GetByAdBtn.ask(this, &PopPremiums::Onsucessed, AdMgr::PopPremiums, AdMgr::MainScene);
}

void PopPremiums::Onsucessed(bool sucess) {
    // A failed advertisement still pays the coin or diamond gift, with the coins flying; a boost
    // is not granted.
    if (!sucess) {
        GiveGift(true);
    } else {
        CtrSkill* skills = CtrSkill::instance();
        switch (static_cast<premiumsType>(type)) {
            case premiumsType::doubleSpeed: skills->_tripleSpeed.Used(true); break;
            case premiumsType::doubleRevnue: skills->_tripleCoin.Used(true); break;
            case premiumsType::doubleATK:
                skills->_tripleATK.Used(true);
                MgrMsg::UpdataUI.raise();
                if (CtrPlayerNew* p = GameCtr::instance()->player.get()) p->ShowFire(true);
                break;
            case premiumsType::coin:
                // With a boss reward of 1000, coin is 500 and this pays 1500, where GiveGift would
                // pay 500.
                pm().ChangeMoney(coin * kAdFactor, true);
                MgrEffect::instance()->ShowUICoin();
                break;
            case premiumsType::Diamond: pm().ChangeMoney_Diamond(kAdDiamonds, true); break;
        }
    }
    AnalyticsMgr::instance().AppEventsPreminus(true, type, pm().level_boss());
    Close();
}

void PopPremiums::OnGetBtnClick() {
    if (GetByAdBtn.waiting()) return;
    AnalyticsMgr::instance().AppEventsPreminus(false, type, pm().level_boss());
    GiveGift(false);
    Close();
}

// Pays 5 diamonds or the coin amount once. The boosts and an unset type match neither branch, so
// nothing is given.
void PopPremiums::GiveGift(bool flight) {
    if (type == static_cast<int>(premiumsType::Diamond)) {
        pm().ChangeMoney_Diamond(kGiftDiamonds, true);
    } else if (type == static_cast<int>(premiumsType::coin)) {
        pm().ChangeMoney(coin, true);
        if (flight) MgrEffect::instance()->ShowUICoin();
    }
}

void PopPremiums::OnGuideBtnClick() {
    if (GetByAdBtn.waiting()) return;
    // Grants and reports exactly as a finished advertisement does, without asking for one.
    Onsucessed(true);
    Close();
    if (CtrGuide* g = CtrGuide::Up()) g->PopPanelGuide(false);
    // Raised after the grant; once the step is past kPremiums, the next showing offers the usual
    // buttons.
    pm().setGuideStep(pm().GuideStep() + 1);
}

void PopPremiums::Close() { MgrUI::instance()->showPopup<PopPremiums>(false); }
