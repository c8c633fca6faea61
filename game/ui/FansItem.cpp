/*
 * Fills one row of the fans list from its InfoFans record and turns a tap on that row into a
 * purchase. Init has to run first, since it looks up the record and the widgets the other methods
 * use. A tap then goes from the price check through the analytics report to the level-up, the
 * redraw, the UpdataUI event and the save.
 */
#include "game/ui/FansItem.h"

#include <string>

#include "game/core/MgrMsg.h"
#include "game/data/CtrPersistence.h"
#include "game/data/NumberText.h"
#include "game/data/PlayerManager.h"
#include "game/economy/InfoFans.h"
#include "game/economy/ModelFans.h"
#include "game/services/AnalyticsMgr.h"
#include "game/ui/WidgetFinder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void FansItem::Init(int id) {
    this->id = id;
    info = ModelFans::instance()->GetByID(id);
    const WidgetFinder f(*gameObject(), "FansItem");
    levelUpBtn = gameObject()->getComponent<eng::Button>();
    lockedBG = f.object("levelUpBtn");
    locked = f.object("locked");
    diamondFill = f.widget<eng::Image>("levelUpBtn/Diamond");
    diamondText = f.widget<eng::Text>("levelUpBtn/Diamond/Text");
    conectText = f.widget<eng::Text>("cont");
    lvText = f.widget<eng::Text>("LVBG/Text");
    WidgetFinder::onClick(levelUpBtn, this, &FansItem::OnlevelUpBtnClick);
    UpdateUI();
}

void FansItem::UpdateUI() {
    if (!info) return;
    WidgetFinder::show(lockedBG, info->unlocked);
    WidgetFinder::show(locked, !info->unlocked);
    WidgetFinder::setText(lvText, "LV" + NumberText::count(info->level));
    WidgetFinder::setText(conectText, info->GetCont());
    const float diamonds = static_cast<float>(PlayerManager::instance().Money_Diamond());
    // The fill is the share of the price already held: 30 diamonds against a price of 120 give
    // 0.25.
    WidgetFinder::setFill(diamondFill, diamonds / static_cast<float>(info->price));
    WidgetFinder::setText(diamondText, NumberText::count(info->price));
}

void FansItem::OnlevelUpBtnClick() {
    if (!info || !info->unlocked) return;
    auto& pm = PlayerManager::instance();
    const bool affordable = pm.Money_Diamond() >= info->price;
    // Reported before the price check returns, so attempts the player can't afford are counted
    // too, and the level sent is the one before the purchase.
    AnalyticsMgr::instance().AppEventsFansLevelUp(info->id, affordable, pm.level_boss(), info->level);
    if (!affordable) return;
    info->LevelUp();
    UpdateUI();
    // MainUI listens to this event and rewrites its attack figure.
    MgrMsg::UpdataUI.raise();
    // What diamonds bought is kept at once.
    CtrPersistence::instance()->save("");
}
