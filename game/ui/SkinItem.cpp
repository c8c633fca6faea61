#include "game/ui/SkinItem.h"

#include <string>

#include "game/core/MgrMsg.h"
#include "game/data/CtrPersistence.h"
#include "game/data/PlayerManager.h"
#include "game/data/RecordField.h"
#include "game/duel/CtrEnemyNew.h"
#include "game/duel/CtrPlayerNew.h"
#include "game/duel/GameCtr.h"
#include "game/economy/InfoSkin.h"
#include "game/economy/MgrSkin.h"
#include "game/economy/ModelSkin.h"
#include "game/services/AnalyticsMgr.h"
#include "game/ui/CtrGuide.h"
#include "game/ui/PopSkin.h"
#include "game/ui/WidgetFinder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

// Null when there is no GameCtr or its player is gone; the callers below check for that.
CtrPlayerNew* fighter() { return GameCtr::exists() ? GameCtr::instance()->player.get() : nullptr; }

void playerToIdel() {
    if (CtrPlayerNew* p = fighter()) p->ChangeState(StateName::idel, false);
}

eng::RectTransform* rectOf(eng::GameObject* go) { return go ? go->getComponent<eng::RectTransform>() : nullptr; }

// Moves a price tile, its slot and the fill over it together, so that the slot lies at `to`.
void placeTile(eng::GameObject* back, eng::GameObject* fill, eng::Vec2 to) {
    eng::RectTransform* b = rectOf(back);
    eng::RectTransform* f = rectOf(fill);
    if (!b || !f) return;
    f->setAnchoredPosition(f->anchoredPosition() + to - b->anchoredPosition());
    b->setAnchoredPosition(to);
}

eng::Vec2 slotAt(const eng::Weak<eng::GameObject>& back) {
    const eng::RectTransform* r = rectOf(back.get());
    return r ? r->anchoredPosition() : eng::Vec2{};
}

// False also when there is no fighter or no opponent, so the idle request still goes ahead and
// playerToIdel sorts out a missing fighter.
bool enemyDying() {
    CtrPlayerNew* p = fighter();
    const CtrEnemyNew* e = p ? p->enemy.get() : nullptr;
    return e && e->curStateName() == StateName::died;
}

}  // namespace

void SkinItem::Init(int id) {
    this->id = id;
    info = ModelSkin::instance()->GetSkin(id);
    const WidgetFinder f(*gameObject(), "SkinItem");
    toggle = gameObject()->getComponent<eng::Toggle>();
    lockedBtn = f.widget<eng::Button>("LockBtn");
    coinText = f.widget<eng::Text>("LockBtn/Coin/Text");
    coinFill = f.widget<eng::Image>("LockBtn/Coin");
    diamondText = f.widget<eng::Text>("LockBtn/Diamond/Text ");
    diamondFill = f.widget<eng::Image>("LockBtn/Diamond");
    coinBack = f.object("LockBtn/CoinBack");
    diamondBack = f.object("LockBtn/DiamondBack");
    coinAt_ = slotAt(coinBack);
    diamondAt_ = slotAt(diamondBack);
    conectText = f.widget<eng::Text>("cont");
    usedImage = f.widget<eng::Image>("on/Checkmark");
    icon = f.widget<eng::Image>("icon");
    WidgetFinder::onClick(lockedBtn, this, &SkinItem::Locked);
    WidgetFinder::onChange(toggle, this, &SkinItem::Used);
    eng::Toggle* t = toggle.get();
    if (info) {
        if (t) t->setInteractable(info->unlocked);
        WidgetFinder::show(lockedBtn, !info->unlocked);
        WidgetFinder::show(usedImage, info->used);
        if (t) t->setIsOn(info->used);
    }
    UpdateUI();
}

void SkinItem::UpdateUI() {
    if (!info) return;
    WidgetFinder::setText(conectText, "+" + RecordField::fromFloat(info->Speed * 100) + "%auto slap speed+" +
                                          RecordField::fromFloat(info->ATK_reat * 100) + "%ATK");
    WidgetFinder::setText(coinText, info->price_coin.ToString());
    WidgetFinder::setText(diamondText, std::to_string(info->Diamond));
    // A price the skin does not ask for has no tile: a "0" would read as a price of nothing.
    const bool coins = info->price_coin != BigInt::zero, diamonds = info->Diamond != 0;
    WidgetFinder::show(coinFill, coins);
    WidgetFinder::show(coinBack, coins);
    WidgetFinder::show(diamondFill, diamonds);
    WidgetFinder::show(diamondBack, diamonds);
    // A price asked alone sits in the middle of the button, not at the top of an empty half.
    const eng::Vec2 middle = (coinAt_ + diamondAt_) * 0.5f;
    auto object = [](const auto& w) { return w ? w->gameObject() : nullptr; };
    placeTile(coinBack.get(), object(coinFill), coins && !diamonds ? middle : coinAt_);
    placeTile(diamondBack.get(), object(diamondFill), diamonds && !coins ? middle : diamondAt_);
    auto& pm = PlayerManager::instance();
    // A free skin shows a full bar; the ratio of a price of 0 would be unbounded.
    WidgetFinder::setFill(coinFill, info->price_coin == BigInt::zero ? 1.0f : pm.Money_Coin() / info->price_coin);
    // Empty until the diamonds are there, then full.
    WidgetFinder::setFill(diamondFill,
                          info->Diamond == 0 ? 1.0f : static_cast<float>(pm.Money_Diamond() / info->Diamond));
}

void SkinItem::Locked() {
    if (CtrGuide* g = CtrGuide::Up()) g->ShowCloseSkin();
    if (!info || info->unlocked) return;
    auto& pm = PlayerManager::instance();
    // Both prices are checked before either is taken, so a purchase is never half paid.
    const bool affordable = pm.Money_Coin() >= info->price_coin && pm.Money_Diamond() >= info->Diamond;
    // Reported before the early return, so attempts the player cannot afford are counted too.
    AnalyticsMgr::instance().AppEventsGetSkin(affordable, id, pm.level_boss());
    if (!affordable) return;
    pm.ChangeMoney(info->price_coin, false);
    pm.ChangeMoney_Diamond(info->Diamond, false);
    // Must come before the toggle is turned on: its listener calls Used, which returns while the
    // skin is not unlocked.
    ModelSkin::instance()->LockedSkin(id);
    WidgetFinder::show(lockedBtn, false);
    if (eng::Toggle* t = toggle.get()) {
        t->setInteractable(true);
        t->setIsOn(true);
    }
    // The money has dropped, so the bars of the other rows are out of date as well.
    PopSkin::UpdateUI();
    MgrSkin::instance()->ChangeModel();
    // As when wearing one: a restart now would brace the dying opponent for a
    // slap, and it would never leave (nor would the next one come).
    if (!enemyDying()) playerToIdel();
    // A skin bought with diamonds is kept at once.
    if (info->Diamond > 0) CtrPersistence::instance()->save("");
}

// The argument only sets the checkmark; the skin is worn either way.
void SkinItem::Used(bool used) {
    if (!info || !info->unlocked) return;
    AnalyticsMgr::instance().AppEventsChangeSkin(id, PlayerManager::instance().level_boss());
    ModelSkin::instance()->Used(id);
    WidgetFinder::show(usedImage, used);
    MgrSkin::instance()->ChangeModel();
    // The new model is already in place; only the idle restart and the UpdataUI event are left
    // out.
    if (enemyDying()) return;
    playerToIdel();
    MgrMsg::UpdataUI.raise();
}
