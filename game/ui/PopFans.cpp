/*
 * Shows the fans as rows and sells a random one for diamonds. Init finds the widgets and lets the
 * shared row list adopt the rows under the scroll content, so showUI only has to redraw them and
 * the price. UnlockRandom leaves the pick to ModelFans, then redraws the row concerned, raises the
 * update message, redraws the price and saves.
 */
#include "game/ui/PopFans.h"

#include <string>

#include "game/core/MgrMsg.h"
#include "game/data/CtrPersistence.h"
#include "game/data/NumberText.h"
#include "game/data/PlayerManager.h"
#include "game/economy/InfoFans.h"
#include "game/economy/ModelFans.h"
#include "game/services/AnalyticsMgr.h"
#include "game/ui/CtrGuide.h"
#include "game/ui/MgrUI.h"
#include "game/ui/WidgetFinder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void PopFans::Init() {
    // The list is static and outlives a single popup, so old rows are dropped first, even when
    // there is no panel to adopt new ones from.
    items.clear();
    eng::GameObject* p = panel.get();
    if (!p) return;
    const WidgetFinder f(*p, "PopFans");
    itemRoot = f.object("BG/Scroll View/Viewport/Content");
    UnlockBtn = f.widget<eng::Button>("BG/UnlockBtn");
    fill_unlock = f.widget<eng::Image>("BG/UnlockBtn/fillBG/Diamond");
    unlockPrice = f.widget<eng::Text>("BG/UnlockBtn/fillBG/Diamond/Text");
    backBtn = f.widget<eng::Button>("BG/Back");
    WidgetFinder::onClick(UnlockBtn, this, &PopFans::UnlockRandom);
    WidgetFinder::onClick(backBtn, this, &PopFans::BackOnClick);
    if (eng::GameObject* root = itemRoot.get()) items.adopt(*root);
}

void PopFans::showUI() {
    BaseUI::showUI();
    if (visable) UpdateUI();
}

void PopFans::UpdateUI() {
    items.each([](FansItem& item) { item.UpdateUI(); });
    ShowPrice();
}

void PopFans::ShowPrice() {
    const ModelFans* model = ModelFans::instance();
    const float diamonds = static_cast<float>(PlayerManager::instance().Money_Diamond());
    // The fill is the share of the price already held: 30 diamonds against a price of 120 give
    // 0.25. Both sides are floats, since whole-number division would give 0 there.
    WidgetFinder::setFill(fill_unlock, diamonds / static_cast<float>(model->curPrice));
    WidgetFinder::setText(unlockPrice, NumberText::count(model->curPrice));
}

void PopFans::UnlockRandom() {
    if (CtrGuide* g = CtrGuide::Up()) g->ShowCloseFans();
    auto& pm = PlayerManager::instance();
    ModelFans* model = ModelFans::instance();
    // Past this test the pool of locked fans has an entry to draw from, which matters because the
    // result is dereferenced without a null check.
    if (pm.Money_Diamond() < model->curPrice || model->lockedCount >= ModelFans::kFans || model->infos_unlock.empty()) {
        AnalyticsMgr::instance().AppEventsGetFans(false, "random", pm.level_boss());
        return;
    }
    InfoFans* fan = model->UnlockRandom();
    if (FansItem* item = items.at(fan->id)) item->UpdateUI();
    AnalyticsMgr::instance().AppEventsGetFans(true, std::to_string(fan->id), pm.level_boss());
    MgrMsg::UpdataUI.raise();
    ShowPrice();
    // What diamonds bought is kept at once.
    CtrPersistence::instance()->save("");
}

void PopFans::BackOnClick() {
    if (CtrGuide* g = CtrGuide::Up()) g->PopPanelGuide(false);
    MgrUI::instance()->showPopup<PopFans>(false);
}
