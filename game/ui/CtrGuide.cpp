/*
 * Runs the tutorial from the step number kept in PlayerManager: the step handlers check that their
 * own step is current, change the overlay and move the number on. The early steps draw themselves
 * through ShowStep, while the later offers go through clearFor, which either lets them be made or
 * leaves offerWaits_ set for DoUpdate to try again. Handlers store what a pointer is aimed at in
 * aims_, and FollowTargets places the pointers from those aims on each update. From the fans step
 * on, PointTheWayOn works the main and right aims out afresh from the step and the popup on top.
 */
#include "game/ui/CtrGuide.h"

#include "game/core/FindOrLog.h"
#include "game/boot/LoadingPanel.h"
#include "game/core/MgrMsg.h"
#include "game/data/PlayerManager.h"
#include "game/data/RecordField.h"
#include "game/duel/CtrPlayerNew.h"
#include "game/duel/GameCtr.h"
#include "game/economy/CtrCoin.h"
#include "game/economy/MgrCoin.h"
#include "game/economy/Premiums.h"
#include "game/ui/MgrUI.h"
#include "game/ui/PopFans.h"
#include "game/ui/PopMap.h"
#include "game/ui/PopRebirth.h"
#include "game/ui/PopSkin.h"
#include "game/ui/SkinItem.h"
#include "game/ui/WidgetFinder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/platform/Ads.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/Physics.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

PlayerManager& pm() { return PlayerManager::instance(); }

// The pointers breathe about their fingertips, so the tip never leaves its target.
constexpr float kPulse = 0.08f;
constexpr float kPulsePeriod = 0.9f;  // real seconds
// Where on the bonus star the fingertip rests: its lowest point, the hand hanging below it in view.
constexpr eng::Vec3 kStarFoot{0, -0.5f, 0};
// How far up the first opponent, from its feet to its health bar, the pointer goes.
constexpr float kChest = 0.6f;
// The skin offer waits for this many coins (500.0 shown).
const BigInt& skinCoins() {
    static const BigInt coins("500000");
    return coins;
}

// The fans offer: more than 10 diamonds after the first boss win, at step 6.
bool fansDue() {
    // Tested both when the offer is made and when the fans button is clicked, so a click on the
    // button before the offer is due leaves the tutorial where it is.
    return pm().Money_Diamond() > 10 && pm().level_boss() > 1 && pm().GuideStep() == guidestep::kFansOffer;
}

template <class P>
P* popup() {
    // Popup components sit on the manager's own object, so this finds a popup whether it is open
    // or closed. Use onTop when it has to be the one the player sees.
    return MgrUI::exists() ? MgrUI::instance()->gameObject()->getComponent<P>() : nullptr;
}

// The popup of class P when it is the one on top.
template <class P>
P* onTop() {
    P* p = popup<P>();
    if (!p) return nullptr;
    const auto& stack = MgrUI::instance()->listCurPopup;
    return !stack.empty() && stack.back().get() == p ? p : nullptr;
}

template <class W>
eng::GameObject* objectOf(const eng::Weak<W>& w) {
    W* x = w.get();
    return x ? x->gameObject() : nullptr;
}

// The button the popup on top offers the tutorial ("Bg/GuideBtn", or the rebirth's "BG/GuidBtn").
eng::GameObject* topGuideButton() {
    if (!MgrUI::exists() || MgrUI::instance()->listCurPopup.empty()) return nullptr;
    const BaseUI* top = MgrUI::instance()->listCurPopup.back().get();
    eng::GameObject* panel = top ? top->panel.get() : nullptr;
    if (!panel) return nullptr;
    for (std::string_view path : {"Bg/GuideBtn", "BG/GuidBtn"})
        if (eng::GameObject* b = panel->find(path)) return b;
    return nullptr;
}

// The buy button of the first skin row still to be bought.
eng::GameObject* firstSkinBuyButton() {
    // Activity is tested through the whole hierarchy, so the rows must already be showing: with
    // the skin panel hidden this gives null.
    for (const auto& w : PopSkin::items)
        if (const SkinItem* item = w.get())
            if (eng::GameObject* b = objectOf(item->lockedBtn); b && b->activeInHierarchy()) return b;
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- start-up

CtrGuide* CtrGuide::Up() {
    // Gives null until Init has reached its last line, so callers cannot drive a step while the
    // widgets are still being looked up.
    if (!exists()) return nullptr;
    CtrGuide* g = instance();
    return g->inited ? g : nullptr;
}

// The order matters. Widgets are found before handlers are attached, and ShowHudButtons runs
// before the offers because it hides the button of the current offer step; run after them, it
// would hide a button Fans or Skin had just shown.
void CtrGuide::Init(std::function<void()> initComplete) {
    SingleBase::Init(std::move(initComplete));
    // The hook asks Up at each call instead of keeping a pointer, so installing it this early
    // hands nothing out before inited is set.
    GuideHook::install([]() -> GuideHook* { return Up(); });
    auto& engine = eng::Engine::current();
    if (eng::GameObject* ui = engine.find("UIRoot"))
        power = eng::RectTransform::frameOf(*ui).size().y / eng::Canvas::kHeight;
    FindObjects();
    AttachHandlers();
    // Nothing else is on screen yet: the offers due at start are made at once.
    offering_ = true;
    if (pm().isGuide()) ShowStep();
    AttachLevelUp();
    GuideLevelUp();
    ChangeCTR_DMGBtnUI();
    ChangeCTRBtnUI();
    ChangeATKBtnUI();
    ChangeHpBtnUI();
    ShowHudButtons();
    Fans();
    Skin();
    Map();
    Rebrith();
    offering_ = false;
    Subscribe();
    // A restart at the coin step needs coins to tap: those the save kept are
    // back on the floor, and what an older save lost comes once the coin
    // pickups are up, after this start-up.
    dropOwed_ = pm().isGuide() && step() == guidestep::kTapCoins;
    // Start-up sets the clock going after this; an offer or popup shown here keeps it stopped.
    holdClock_ = eng::Engine::current().time().timeScale() == 0;
    // Taken after the start offers, one of which may have moved the step, so the first update does
    // not mistake the start step for a change.
    seenStep_ = step();
    inited = true;
}

void CtrGuide::FindObjects() {
    auto& engine = eng::Engine::current();
    GuidePanel = FindOrLog::scene("CtrGuide", "UIRoot/GuidePanel");
    Bottom = engine.find("UIRoot/Panel/Bottom");
    TOP = engine.find("UIRoot/Panel/Top");
    if (eng::GameObject* top = TOP.get()) {
        const WidgetFinder f(*top, "CtrGuide");
        fansBtn = f.object("fansBtn");
        skinBtn = f.object("skinBtn");
        RebirthBtn = f.object("RebirthBtn");
        MapBtn = f.object("MapBtn");
        levelUpBtnTr = f.object("LevelUp_Btn");
    }
    // Without the overlay panel the widgets below and pointers_ stay empty; the pointer methods
    // then find null and do nothing visible.
    eng::GameObject* panel = GuidePanel.get();
    if (!panel) return;
    const WidgetFinder f(*panel, "CtrGuide");
    hintBg = f.object("hintBg");
    hint = f.widget<eng::Text>("hintBg/hint");
    mask = f.object("mask");
    point = f.object("point");
    pointRecTr = f.widget<eng::RectTransform>("point");
    point_right = f.object("point_right");
    point_premiums = f.object("point_premiums");
    LevelUp_Btn = f.widget<eng::Button>("LevelUp_Btn");
    bottom = f.object("Bottom");
    HP_Btn = f.widget<eng::Button>("Bottom/HP_Btn");
    ATK_Btn = f.widget<eng::Button>("Bottom/ATK_Btn");
    CTR_Btn = f.widget<eng::Button>("Bottom/CTR_Btn");
    CTR_DMG_Btn = f.widget<eng::Button>("Bottom/CTR_DMG_Btn");
    // Collects the four texts of one bar button from its name: "HP_Btn" gives
    // "Bottom/HP_Btn/level" and its three siblings.
    const auto texts = [&f](const std::string& b) {
        const std::string at = "Bottom/" + b;
        return AtrTexts{f.widget<eng::Text>(at + "/level"), f.widget<eng::Text>(at + "/content"),
                        f.widget<eng::Text>(at + "/augmenter"), f.widget<eng::Text>(at + "/price"), {}};
    };
    hp = texts("HP_Btn");
    Atk = texts("ATK_Btn");
    ctr = texts("CTR_Btn");
    ctr_dmg = texts("CTR_DMG_Btn");
    // The order must match the Pointer enum, which indexes both this array and aims_.
    pointers_ = {point, point_right, point_premiums};
}

void CtrGuide::AttachHandlers() {
    WidgetFinder::onClick(HP_Btn, this, &CtrGuide::OnHP_BtnClick);
    WidgetFinder::onClick(ATK_Btn, this, &CtrGuide::OnATK_BtnClick);
    WidgetFinder::onClick(CTR_Btn, this, &CtrGuide::OnCTR_BtnClick);
    WidgetFinder::onClick(CTR_DMG_Btn, this, &CtrGuide::OnCTR_DMG_BtnClick);
}

void CtrGuide::AttachLevelUp() { WidgetFinder::onClick(LevelUp_Btn, this, &CtrGuide::OnLevelUp_BtnClick); }

// The comparisons are strict: at an offer's own step its button stays hidden until the offer shows
// it, and after a restart the buttons of steps already passed come back.
void CtrGuide::ShowHudButtons() {
    WidgetFinder::show(fansBtn, step() > guidestep::kFansOffer);
    WidgetFinder::show(skinBtn, step() > guidestep::kSkinOffer);
    WidgetFinder::show(MapBtn, step() > guidestep::kMapOffer);
    WidgetFinder::show(RebirthBtn, step() > guidestep::kRebirthOffer);
}

// These events arrive outside an offering pass, so a due offer they trigger only sets offerWaits_
// and is made by a later DoUpdate.
void CtrGuide::Subscribe() {
    MgrMsg::ChangeCoin.add(this, &CtrGuide::changeCoin);
    MgrMsg::KillCounted.add(this, &CtrGuide::GuideLevelUp);
    MgrMsg::PlayerLevelUp.add(this, &CtrGuide::Rebrith);
}

int CtrGuide::step() const { return pm().GuideStep(); }

// Changes the number only. The caller draws the new step, or DoUpdate sees that it differs from
// seenStep_ and tests the offers again.
void CtrGuide::nextStep() { pm().setGuideStep(step() + 1); }

// The HUD's top bar must be showing, with no advertisement, open popup or active loading curtain.
// A world without a popup manager or without a curtain counts as uncovered.
bool CtrGuide::ScreenClear() const {
    const eng::GameObject* top = TOP.get();
    if (!top || !top->activeInHierarchy() || eng::platform::Ads::instance().showing()) return false;
    if (!MgrUI::exists()) return true;
    const MgrUI* ui = MgrUI::instance();
    if (!ui->listCurPopup.empty()) return false;
    const LoadingPanel* curtain = ui->loading.get();
    return !curtain || !curtain->gameObject()->activeInHierarchy();
}

// A refusal has a side effect, as it books a retry. Callers therefore test it last, after their
// step and threshold, so that only an offer which is really due is booked.
bool CtrGuide::clearFor() {
    // A trigger comes in the middle of what changes the screen (a claimed boss
    // reward lowers the curtain after it); the screen is judged once that is done.
    if (offering_ && ScreenClear()) return true;
    offerWaits_ = true;
    return false;
}

// Stops game time as soon as it returns true, so it must be the last condition before an offer is
// made; a test placed after it could fail and leave the clock at 0 with nothing to press.
bool CtrGuide::stopClockFor() {
    if (!clearFor()) return false;
    eng::Engine::current().time().setTimeScale(0);
    return true;
}

// offering_ is what lets clearFor say yes, so it is set for this pass alone. Calling all five is
// harmless because each one returns unless its own step is current.
void CtrGuide::MakeDueOffers() {
    offering_ = true;
    GuideLevelUp();
    Fans();
    Skin();
    Map();
    Rebrith();
    offering_ = false;
}

void CtrGuide::setHint(const std::string& text) { WidgetFinder::setText(hint, text); }

// ---------------------------------------------------------------- the pointers

eng::Vec2 CtrGuide::TipOf(const eng::GameObject& pointer) {
    const auto* rt = pointer.getComponent<eng::RectTransform>();
    const eng::Vec2 pivot = rt ? rt->pivot() : eng::Vec2{0.5f, 0.5f};
    const eng::Rect r = eng::RectTransform::rectOf(pointer);
    return {r.x + pivot.x * r.width, r.y + (1 - pivot.y) * r.height};
}

eng::Vec2 CtrGuide::TipSpot(const eng::GameObject& pointer, const eng::Rect& target) {
    // The tip rests this far inside the target's edge (canvas units, at most a quarter of its size).
    constexpr float kInside = 14;
    const auto* rt = pointer.getComponent<eng::RectTransform>();
    const eng::Vec2 pivot = rt ? rt->pivot() : eng::Vec2{0.5f, 0.5f};
    // The quarter limit keeps the tip within small widgets: a target 200 wide and 40 high gets 14
    // across but only 10 down.
    const float inX = std::min(kInside, target.width / 4), inY = std::min(kInside, target.height / 4);
    // A hand coming from the left rests its tip inside the target's left edge.
    if (pivot.x > 0.9f) return {target.x + inX, target.center().y};
    // A hand hanging below its tip: inside the bottom edge when the hand fits below the target,
    // else inside the top edge; near the right end, where the hand covers least of the text.
    const float hand = eng::RectTransform::rectOf(pointer).height;
    // On a canvas 1334 high with a hand 120 high, a target ending at 540 leaves room, since 660
    // fits, and the tip goes to its bottom edge. One ending at 1320 would need 1440, so the tip
    // goes to its top edge.
    const bool below = target.yMax() + hand <= eng::Canvas::kHeight;
    return {target.xMax() - inX, below ? target.yMax() - inY : target.y + inY};
}

const eng::GameObject* CtrGuide::AimOf(Pointer p) const {
    const eng::GameObject* pointer = pointers_[p].get();
    if (!pointer || !pointer->activeSelf()) return nullptr;
    return aims_[p].target.get();
}

// Stores the aim first, so that FollowTargets keeps the pointer on the target afterwards, and
// places the tip at once so it does not first appear at its old spot. A null target hides the
// pointer and logs an error; where having no target is normal, use HidePointer.
void CtrGuide::PointAt(Pointer p, eng::GameObject* target, bool world, eng::Vec3 local) {
    aims_[p] = {target, world, local};
    eng::GameObject* pointer = pointers_[p].get();
    if (!pointer) return;
    pointer->setActive(target != nullptr);
    if (!target) eng::Log::errorf("CtrGuide: nothing to point at for step {}", step());
    PlaceTip(p);
}

void CtrGuide::HidePointer(Pointer p) {
    // The aim has to be cleared as well as the object hidden, or FollowTargets would show the
    // pointer again on the next update.
    aims_[p] = {};
    WidgetFinder::show(pointers_[p], false);
}

// Moves the pointer by the distance between its present tip and the goal, so the layout's anchors
// need not be known. With no target, parent or main camera to work with, the pointer stays where
// it is.
void CtrGuide::PlaceTip(Pointer p) {
    eng::GameObject* pointer = pointers_[p].get();
    const eng::GameObject* target = aims_[p].target.get();
    if (!pointer || !target || !pointer->parent()) return;
    eng::Vec2 goal;
    if (aims_[p].world) {
        const eng::Camera* cam = eng::Camera::main();
        if (!cam) return;
        const eng::Vec3 s = cam->worldToScreenPoint(target->transform().transformPoint(aims_[p].local));
        // A point behind the camera has no usable screen position, so the last placement is kept.
        if (s.z <= 0) return;
        goal = {s.x, s.y};
    } else {
        goal = TipSpot(*pointer, eng::RectTransform::rectOf(*target));
    }
    // Canvas units down are layout units up; the parent's scale divides both.
    const eng::Vec2 scale = eng::RectTransform::frameOf(*pointer->parent()).scale;
    // With a parent scale of 2, a goal 30 to the right and 10 below the tip adds 15 to x and takes
    // 5 from y. A zero scale leaves that axis alone instead of dividing by it.
    const eng::Vec2 d = goal - TipOf(*pointer);
    eng::Vec3 at = pointer->transform().localPosition();
    if (scale.x != 0) at.x += d.x / scale.x;
    if (scale.y != 0) at.y -= d.y / scale.y;
    pointer->transform().setLocalPosition(at);
}

// The health bar's local position stands for the head: a bar at height 2 puts the aim at 1.2.
// Without a bar the aim falls on the enemy's origin.
void CtrGuide::PointAtEnemy() {
    eng::GameObject* enemy = eng::Engine::current().find("Root/Enemy");
    eng::GameObject* bar = enemy ? enemy->find("Canvas") : nullptr;
    const eng::Vec3 head = bar ? bar->transform().localPosition() : eng::Vec3{};
    PointAt(Main, enemy, true, {head.x * kChest, head.y * kChest, head.z * kChest});
}

// Prefers a waiting coin that a tap would really hit. If all of them are covered, the first
// waiting coin is used, and DoUpdate keeps searching; with none waiting the pointer hides.
void CtrGuide::PointAtCoin() {
    if (!MgrCoin::exists()) return;
    eng::GameObject* first = nullptr;
    for (const auto& w : MgrCoin::instance()->coins) {
        const CtrCoin* c = w.get();
        eng::GameObject* coin = c ? c->coinObj.get() : nullptr;
        if (!coin || c->collected || !c->gameObject()->activeInHierarchy()) continue;
        if (TapTakes(*coin)) {
            PointAt(Main, coin, true);
            return;
        }
        if (!first) first = coin;
    }
    if (first) PointAt(Main, first, true);
    else HidePointer(Main);
}

bool CtrGuide::TapTakes(const eng::GameObject& coin) {
    const eng::Camera* cam = eng::Camera::main();
    if (!cam) return false;
    const eng::Vec3 s = cam->worldToScreenPoint(coin.transform().position());
    if (s.z <= 0) return false;
    // The ray goes through the coin's own screen point, and the hit object must be this very coin;
    // another coin or a figure in front makes the test fail.
    const auto hit = eng::Physics::raycast(cam->screenPointToRay({s.x, s.y}));
    return hit && hit->gameObject == &coin;
}

void CtrGuide::DropOwedCoins() {
    if (!pm().isGuide() || step() != guidestep::kTapCoins || !MgrCoin::exists()) return;
    // What the save kept on the floor is back already; only an older save's loss is owed.
    std::vector<BigInt> waiting;
    // Coins on the floor count with those in the purse: 20000 held and 30000 waiting against a
    // drop of 100000 leaves 50000 to create. If the purse already covers the drop but the floor is
    // empty, the call is made with zero, as the step is about tapping coins.
    MgrCoin::instance()->Waiting(waiting);
    BigInt held = pm().Money_Coin();
    for (const BigInt& coin : waiting) held = held + coin;
    const BigInt drop(kFirstDrop);
    if (waiting.empty() || held < drop) MgrCoin::instance()->CreatCoins(held < drop ? drop - held : BigInt::zero);
    PointAtCoin();
}

// Order matters here: owed coins come before the coin pointer is checked, step changes before the
// waiting offers, and FollowTargets runs last so that it places the aims chosen in this same
// update.
void CtrGuide::DoUpdate() {
    SingleBase::DoUpdate();
    if (!inited) return;
    // Done once, on the first update after Init, to put back the stop that Init noted.
    if (holdClock_) {
        holdClock_ = false;
        eng::Engine::current().time().setTimeScale(0);
    }
    if (dropOwed_) {
        dropOwed_ = false;
        DropOwedCoins();
    }
    // At the coin step the pointer moves on once its coin is taken, or when
    // another (one flying off) comes in front of it.
    if (pm().isGuide() && step() == guidestep::kTapCoins) {
        // The aim holds the visible coin object, whose parent carries the CtrCoin, so the pickup's
        // state is read one level up.
        const eng::GameObject* coin = aims_[Main].target.get();
        const eng::GameObject* pickup = coin ? coin->parent() : nullptr;
        const CtrCoin* c = pickup ? pickup->getComponent<CtrCoin>() : nullptr;
        if (!c || c->collected || !pickup->activeInHierarchy() || !TapTakes(*coin)) PointAtCoin();
    }
    if (step() != seenStep_) {
        seenStep_ = step();
        offerWaits_ = true;
    }
    if (offerWaits_ && ScreenClear()) {
        // Cleared before the offers run, because an offer that is refused again sets it anew;
        // clearing it afterwards would lose that request.
        offerWaits_ = false;
        MakeDueOffers();
    }
    // Outside this range the aims set by the handlers stand as they are. Within it, the main and
    // right aims are replaced whenever they differ from what WayOn wants.
    if (step() >= guidestep::kFansOffer && step() < guidestep::kDone) PointTheWayOn();
    FollowTargets();
}

void CtrGuide::FollowTargets() {
    // Unscaled time keeps the pointers moving while an offer has the game clock at 0. The scale
    // swings between 0.92 and 1.08, reaching its peak a quarter period in, at 0.225 seconds.
    const double t = eng::Engine::current().time().unscaledTime();
    const float s = 1 + kPulse * static_cast<float>(std::sin(t * 2 * std::numbers::pi / kPulsePeriod));
    for (int p = Main; p <= Star; ++p) {
        eng::GameObject* pointer = pointers_[static_cast<size_t>(p)].get();
        if (!pointer) continue;
        const eng::GameObject* target = aims_[static_cast<size_t>(p)].target.get();
        // Visibility follows the target on each update, so a pointer vanishes with a closing panel
        // and returns without a new PointAt. The active state is written only when it changes.
        const bool shows = target && target->activeInHierarchy();
        if (pointer->activeSelf() != shows) pointer->setActive(shows);
        if (!shows) continue;
        pointer->transform().setLocalScale({s, s, 1});
        PlaceTip(static_cast<Pointer>(p));
    }
}

// Gives the targets for the current step without changing anything. With the step's popup on top,
// the main pointer gets a button inside it; otherwise the right pointer may get the HUD button
// that reopens it. Null in both fields means no pointer, as when another popup covers the HUD.
CtrGuide::Want CtrGuide::WayOn() const {
    const bool clear = ScreenClear();
    const auto hud = [clear](const eng::Weak<eng::GameObject>& w) {
        eng::GameObject* b = w.get();
        return clear && b && b->activeInHierarchy() ? b : nullptr;
    };
    switch (step()) {
        case guidestep::kFansOffer:  // the fans button shows here only once it is offered
            return {nullptr, hud(fansBtn)};
        case guidestep::kFansWin:
            if (const PopFans* f = onTop<PopFans>()) return {objectOf(f->UnlockBtn), nullptr};
            return {nullptr, hud(fansBtn)};
        case guidestep::kSkinOffer:
            if (const PopFans* f = onTop<PopFans>()) return {objectOf(f->backBtn), nullptr};
            // Before the skin offer has been made the flag is false and nothing is pointed at; the
            // player is still gathering coins.
            return {nullptr, isClickSkinBtn ? hud(skinBtn) : nullptr};
        case guidestep::kSkinBuy:
            if (onTop<PopSkin>()) return {firstSkinBuyButton(), nullptr};
            return {nullptr, hud(skinBtn)};
        case guidestep::kMapOffer:
            if (const PopSkin* k = onTop<PopSkin>()) return {objectOf(k->backBtn), nullptr};
            return {};
        case guidestep::kMapOpen: return {nullptr, hud(MapBtn)};
        case guidestep::kMapClose:
            if (const PopMap* m = onTop<PopMap>()) return {objectOf(m->BackBtn), nullptr};
            return {nullptr, hud(MapBtn)};
        case guidestep::kRebirthOpen: return {nullptr, hud(RebirthBtn)};
        case guidestep::kRebirthTake:
            if (onTop<PopRebirth>()) return {topGuideButton(), nullptr};
            return {nullptr, hud(RebirthBtn)};
        default: return {};
    }
}

// An unchanged target is left alone, since this runs on each update. A null one goes to
// HidePointer, because PointAt would log an error for what is a normal state here.
void CtrGuide::Keep(Pointer p, eng::GameObject* target) {
    if (aims_[p].target.get() == target) return;
    if (!target) return HidePointer(p);
    PointAt(p, target);
}

void CtrGuide::PointTheWayOn() {
    const Want w = WayOn();
    Keep(Main, w.main);
    Keep(Right, w.right);
}

// ---------------------------------------------------------------- the steps

void CtrGuide::ShowStep() {
    eng::Log::infof("step-----{}", step());
    switch (step()) {
        case guidestep::kTapFoe:
            WidgetFinder::show(hintBg, true);
            setHint("Click x5");
            PointAtEnemy();
            WidgetFinder::show(Bottom, false);
            WidgetFinder::show(bottom, false);
            WidgetFinder::show(TOP, false);
            break;
        case guidestep::kTapCoins:
            WidgetFinder::show(hintBg, true);
            setHint("Click Coin");
            PointAtCoin();
            // Hidden at the tapping step already; after a restart here, too.
            WidgetFinder::show(Bottom, false);
            WidgetFinder::show(TOP, false);
            break;
        case guidestep::kFirstUpgrade:
            WidgetFinder::show(mask, true);
            WidgetFinder::show(hintBg, false);
            WidgetFinder::show(TOP, true);
            WidgetFinder::show(Bottom, true);
            WidgetFinder::show(bottom, true);
            PointAt(Main, objectOf(HP_Btn));
            break;
        // Only the player's state changes here; the mask, button and pointer wait for
        // GuideLevelUp, which needs more kills first.
        case guidestep::kLevelUp:
            if (GameCtr::exists())
                if (CtrPlayerNew* p = GameCtr::instance()->player.get()) p->ChangeState(StateName::idel, false);
            break;
        case guidestep::kName: MgrUI::instance()->showPanel("PopName", true); break;
        case guidestep::kPremiums:
            if (Premiums::exists()) Premiums::instance()->show();
            PointAt(Star, eng::Engine::current().find("Root/PremiumsRoot/star"), true, kStarFoot);
            break;
        default:
            break;
    }
}

// Counts taps for the hint, so the first one turns it into "Click x4". The step itself is moved on
// by ClickEnd.
void CtrGuide::Click() {
    if (!pm().isGuide() || step() != guidestep::kTapFoe) return;
    ++clickCount;
    eng::Log::infof("---clickCount:   {}", clickCount);
    setHint("Click x" + std::to_string(5 - clickCount));
    clickCount = std::min(clickCount, 5);
}

void CtrGuide::ClickEnd() {
    if (!pm().isGuide() || step() != guidestep::kTapFoe) return;
    nextStep();
    ShowStep();
}

// The fifth coin moves the step on: after four the count is 4 and the method returns, after the
// next it is 5 and the first upgrade is shown.
void CtrGuide::ClickCoin() {
    if (!pm().isGuide() || step() != guidestep::kTapCoins) return;
    ++clickCoinCount;
    eng::Log::infof("---clickCoinCount:   {}", clickCoinCount);
    setHint("Click x" + std::to_string(5 - clickCoinCount));
    if (clickCoinCount <= 4) return;
    clickCoinCount = 5;
    nextStep();
    ShowStep();
}

bool CtrGuide::CollectCoin() const { return step() > guidestep::kTapCoins; }

void CtrGuide::OnHP_BtnClick() { BuyThenGoOn(&PlayerManager::HPLevelUp); }

void CtrGuide::OnATK_BtnClick() { BuyThenGoOn(&PlayerManager::AtkLevelUp); }

void CtrGuide::OnCTR_BtnClick() { BuyThenGoOn(&PlayerManager::CTRLevelUp); }

void CtrGuide::OnCTR_DMG_BtnClick() { BuyThenGoOn(&PlayerManager::CTR_DMGLevelUp); }

// The upgrade is passed as a member pointer, so the four buttons share one path. The step is
// tested before buying, so a second press after the step has moved on buys nothing.
void CtrGuide::BuyThenGoOn(void (PlayerManager::*levelUp)()) {
    if (step() != guidestep::kFirstUpgrade) return;
    (pm().*levelUp)();
    ClickLevelUpSkill();
}

// Tests the step again because it can also be called directly; either way the bar closes and the
// step advances once.
void CtrGuide::ClickLevelUpSkill() {
    if (step() != guidestep::kFirstUpgrade) return;
    WidgetFinder::show(mask, false);
    WidgetFinder::show(bottom, false);
    HidePointer(Main);
    nextStep();
    ShowStep();
}

void CtrGuide::GuideLevelUp() {
    // More than 2 kills means the third one makes the offer due. The step does not move here, so a
    // restart before the popup is used brings the offer back.
    if (step() != guidestep::kLevelUp || pm().killCount_Guide() <= 2 || !stopClockFor()) return;
    eng::Log::infof("{}level", RecordField::fromFloat(power));
    WidgetFinder::show(mask, true);
    WidgetFinder::show(LevelUp_Btn, true);
    PointAt(Main, objectOf(LevelUp_Btn));
}

// Clears the overlay before opening the popup, so the mask does not stay over it. The step remains
// the same until ClickLevelUp.
void CtrGuide::OnLevelUp_BtnClick() {
    if (step() != guidestep::kLevelUp) return;
    WidgetFinder::show(mask, false);
    WidgetFinder::show(LevelUp_Btn, false);
    HidePointer(Main);
    MgrUI::instance()->showPanel("PopLevelUp", true);
}

void CtrGuide::ClickLevelUp() {
    if (step() != guidestep::kLevelUp) return;
    nextStep();
    ShowStep();
}

void CtrGuide::ClickPremiums() { HidePointer(Star); }

// Shows the button but leaves the step alone; ClickFansBtn advances it, so an unanswered offer is
// made again after a restart.
void CtrGuide::Fans() {
    if (!fansDue() || !stopClockFor()) return;
    WidgetFinder::show(fansBtn, true);
    PointAt(Right, fansBtn.get());
    eng::Log::infof("{}fans", RecordField::fromFloat(power));
}

void CtrGuide::ClickFansBtn() {
    if (!fansDue()) return;
    HidePointer(Right);
    const PopFans* fans = popup<PopFans>();
    PointAt(Main, fans ? objectOf(fans->UnlockBtn) : nullptr);
    eng::Log::infof("{}fansPOP", RecordField::fromFloat(power));
    nextStep();
}

// Once the step has advanced, WayOn keeps the main pointer on this same back button for as long as
// the fans popup is on top.
void CtrGuide::ShowCloseFans() {
    if (step() != guidestep::kFansWin) return;
    const PopFans* fans = popup<PopFans>();
    PointAt(Main, fans ? objectOf(fans->backBtn) : nullptr);
    nextStep();
}

void CtrGuide::Skin() {
    // isClickSkinBtn records that the offer was made, not that the button was clicked. It stops
    // later coin changes from repeating the offer and the clock stop. Exactly 500000 coins is
    // enough.
    if (step() != guidestep::kSkinOffer || pm().Money_Coin() < skinCoins() || isClickSkinBtn || !stopClockFor()) return;
    WidgetFinder::show(skinBtn, true);
    PointAt(Right, skinBtn.get());
    eng::Log::infof("{}skin", RecordField::fromFloat(power));
    isClickSkinBtn = true;
}

void CtrGuide::changeCoin(const BigInt& /*coin*/, bool /*add*/) { Skin(); }

// The flag makes sure the offer came first. The buy button is searched for among active rows, so
// the popup must already be showing them.
void CtrGuide::ClickSkinBtn() {
    if (step() != guidestep::kSkinOffer || !isClickSkinBtn) return;
    HidePointer(Right);
    PointAt(Main, firstSkinBuyButton());
    eng::Log::infof("{}skinPOP", RecordField::fromFloat(power));
    nextStep();
}

void CtrGuide::ShowCloseSkin() {
    if (step() != guidestep::kSkinBuy) return;
    const PopSkin* skin = popup<PopSkin>();
    PointAt(Main, skin ? objectOf(skin->backBtn) : nullptr);
    nextStep();
}

// Unlike the fans and skin offers, this one does not stop the clock and advances the step at once,
// so ShowHudButtons shows the button again after a restart.
void CtrGuide::Map() {
    if (step() != guidestep::kMapOffer || pm().level_boss() <= 2 || !clearFor()) return;
    WidgetFinder::show(MapBtn, true);
    PointAt(Right, MapBtn.get());
    nextStep();
}

void CtrGuide::ShowPopMap() {
    if (step() != guidestep::kMapOpen) return;
    HidePointer(Right);
    const PopMap* map = popup<PopMap>();
    PointAt(Main, map ? objectOf(map->BackBtn) : nullptr);
    nextStep();
}

// Hides both pointers, as either may be in use: the main one inside the map popup, the right one
// on the HUD button after it was left.
void CtrGuide::ClosePoMap() {
    if (step() != guidestep::kMapClose) return;
    HidePointer(Right);
    HidePointer(Main);
    nextStep();
}

void CtrGuide::Rebrith() {
    // Due from level 15 on. Like Map, it leaves the clock running and moves the step at the moment
    // of the offer.
    if (step() != guidestep::kRebirthOffer || pm().level() <= 14 || !clearFor()) return;
    WidgetFinder::show(RebirthBtn, true);
    PointAt(Right, RebirthBtn.get());
    nextStep();
}

// topGuideButton reads the popup stack, so the rebirth popup must already be on top; otherwise
// there is nothing to aim at and the main pointer hides.
void CtrGuide::ShowPopRebrith() {
    if (step() != guidestep::kRebirthOpen) return;
    HidePointer(Right);
    PointAt(Main, topGuideButton());
    nextStep();
}

// Moving past this step may end the range in which PointTheWayOn tidies the pointers, so both are
// hidden here explicitly.
void CtrGuide::ClosePopRebrith() {
    if (step() != guidestep::kRebirthTake) return;
    HidePointer(Right);
    HidePointer(Main);
    nextStep();
}

// Does not touch the step. Once the tutorial is done, even a request to show hides the main
// pointer.
void CtrGuide::PopPanelGuide(bool show) {
    if (show && step() < guidestep::kDone)
        PointAt(Main, topGuideButton());
    else HidePointer(Main);
}

// ---------------------------------------------------------------- the tutorial's upgrade bar

// Written only at start: the bar shows for one press.
void CtrGuide::ChangeHpBtnUI() { hp.show(AtrTexts::Line::of(pm().HP())); }

// The record's own attack, without the bonuses the HUD shows.
void CtrGuide::ChangeATKBtnUI() { Atk.show(AtrTexts::Line::of(pm().ATK(), pm().ATK().atk)); }

void CtrGuide::ChangeCTRBtnUI() { ctr.show(AtrTexts::Line::of(pm().CTR())); }

void CtrGuide::ChangeCTR_DMGBtnUI() { ctr_dmg.show(AtrTexts::Line::of(pm().CTR_DMG())); }
