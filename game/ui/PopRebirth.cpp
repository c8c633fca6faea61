/*
 * Shows the present and next coin rate and starts a rebirth, from a finished advertisement or from
 * the tutorial's guide button. Both routes end in closeAndRebirth, which closes the popup and
 * brings up the loading screen before the rebirth itself. ChangeAdBtn chooses the buttons from the
 * tutorial step and the level; it runs at each showing and is also handed to the advertisement
 * pair as a callback.
 */
#include "game/ui/PopRebirth.h"

#include "game/core/GuideSteps.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerManager.h"
#include "game/data/NumberText.h"
#include "game/economy/MgrRebirth.h"
#include "game/services/AdMgr.h"
#include "game/ui/CtrGuide.h"
#include "game/ui/MgrUI.h"
#include "game/ui/WidgetFinder.h"
#include "engine/ui/Text.h"

#include <functional>

namespace {

PlayerData& data() { return PlayerData::instance(); }

// Reaching the level is enough: with rebirthLevel at 50, level 50 passes and 49 does not.
bool levelAllows() { return data().level >= data().rebirthLevel; }

// Holds at kRebirthTake itself and at every earlier step.
bool guiding() { return data().GuideStep <= guidestep::kRebirthTake; }

// `closed` runs between the close and the rebirth.
void closeAndRebirth(const std::function<void()>& closed = {}) {
    MgrUI::instance()->showPopup<PopRebirth>(false);
    if (closed) closed();
    MgrUI::instance()->ShowLoading("");
    MgrRebirth::instance()->Rebirth();
}

}  // namespace

void PopRebirth::Init() {
    if (!panel) return;
    const WidgetFinder f(*panel.get(), "PopRebirth");
    backBtn = f.widget<eng::Button>("BG/Back");
    // The twin takes no press here.
    Get_ADBtn.wire(f, "BG/Get_ADBtn", "BG/Get_ADBtn_noFill", this, &PopRebirth::Rebirth, nullptr,
                   &PopRebirth::ChangeAdBtn);
    LockedBtn = f.widget<eng::Button>("BG/LockedBtn");
    lockedText = f.widget<eng::Text>("BG/LockedBtn/Text");
    GuidBtn = f.widget<eng::Button>("BG/GuidBtn");
    now = f.widget<eng::Text>("BG/Rebirth/now");
    next = f.widget<eng::Text>("BG/Rebirth/next");
    WidgetFinder::onClick(backBtn, this, &PopRebirth::Close);
    WidgetFinder::onClick(GuidBtn, this, &PopRebirth::GuidClick);
}

void PopRebirth::ChangeAdBtn() {
    // As a callback this can be reached while the popup is closed; the widgets then wait for
    // showUI, which calls it again.
    if (!visable) return;
    const bool open = !guiding() && levelAllows();
    // Needs the tutorial to be over and the level too low. During the guided steps this button and
    // the pair are all hidden, leaving the choice to GuidBtn.
    WidgetFinder::show(LockedBtn, !guiding() && !open);
    if (open) {
        Get_ADBtn.refresh();
        return;
    }
    WidgetFinder::show(Get_ADBtn.ad, false);
    WidgetFinder::show(Get_ADBtn.noFill, false);
}

void PopRebirth::showUI() {
    BaseUI::showUI();
    if (!visable) return;
    WidgetFinder::show(GuidBtn, guiding());
    ChangeAdBtn();
    WidgetFinder::setText(lockedText, std::to_string(data().rebirthLevel) + " LEVEL");
    WidgetFinder::setText(now, NumberText::rebirthRate(data().rebirthCount));
    WidgetFinder::setText(next, PlayerManager::instance().GetNexRebirthtRate());
    AdMgr::Instance().ShowRewardedBadge(AdMgr::PopRebirth, AdMgr::BossScene);
}

void PopRebirth::Close() {
    // Tests kRebirthOpen, whereas guiding() tests kRebirthTake, so changing one limit does not
    // move the other.
    if (Get_ADBtn.waiting() || data().GuideStep <= guidestep::kRebirthOpen) return;
    MgrUI::instance()->showPopup<PopRebirth>(false);
}

void PopRebirth::Rebirth() {
    // The level is tested again at the press, so the rule does not rest on the button being
    // hidden.
    if (Get_ADBtn.waiting() || !levelAllows()) return;
    Get_ADBtn.ask(this, &PopRebirth::OnSucess, AdMgr::PopRebirth, AdMgr::BossScene);
}

void PopRebirth::OnSucess(bool sucess) {
    // A false answer leaves the popup open for another try.
    if (sucess) closeAndRebirth();
}

void PopRebirth::GuidClick() {
    if (Get_ADBtn.waiting()) return;
    // The guide hears of the close before Rebirth() runs, and PopPanelGuide(false) follows only
    // after it has returned.
    closeAndRebirth([] {
        if (CtrGuide* g = CtrGuide::Up()) g->ClosePopRebrith();
    });
    if (CtrGuide* g = CtrGuide::Up()) g->PopPanelGuide(false);
}
