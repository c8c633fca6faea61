#pragma once
#include "game/core/GuideHook.h"
#include "game/core/GuideSteps.h"
#include "game/core/SingleMono.h"
#include "game/ui/AtrTexts.h"
#include "engine/ui/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Object.h"

#include <array>
#include <string>

namespace eng {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace eng

class BigInt;
class PlayerManager;

// The first-run tutorial: sixteen steps kept in the player's "Guide" record.
// Owns the overlay "UIRoot/GuidePanel" (hint, mask, three pointers, its own
// level-up button and upgrade bar), moves the step on when the player does
// what it asks, and shows the HUD's fans, skin, map and rebirth buttons once
// their steps are reached. Every handler acts only at its own step.
//
// A pointer is aimed at a thing, not at a spot: its fingertip is put on the
// centre of a widget's rect, or on the screen point of a world object, every
// frame while it shows, so it stays on target whatever the layout or camera.
// A pointer whose target is hidden hides with it and comes back with it.
//
// The game clock is stopped only for something the player can press: an offer
// waits while anything covers the HUD (a popup, the loading curtain, an
// advertisement, a boss knock-out that has hidden it) and is made once the screen is clear. Each
// offer is tested again whenever its step is reached, and from the fans step
// on the pointers are worked out from the step and the screen, so that a
// popup left by its back button or a restart leaves the way on pointed at.
class CtrGuide : public SingleMono<CtrGuide>, public GuideHook {
public:
    // What the tutorial's first opponent drops.
    static constexpr const char* kFirstDrop = "100000";

    // The three pointers, in the order of `pointers`.
    enum Pointer { Main = 0, Right = 1, Star = 2 };

    eng::Weak<eng::GameObject> TOP, Bottom;
    eng::Weak<eng::GameObject> fansBtn, skinBtn, RebirthBtn, MapBtn, levelUpBtnTr;
    eng::Weak<eng::GameObject> GuidePanel, hintBg, mask, point, point_right, point_premiums, bottom;
    eng::Weak<eng::Text> hint;
    eng::Weak<eng::RectTransform> pointRecTr;
    eng::Weak<eng::Button> LevelUp_Btn, HP_Btn, ATK_Btn, CTR_Btn, CTR_DMG_Btn;
    // The bar's texts: `level_hp` is hp.level, `price_ctr` is ctr.price.
    AtrTexts hp, Atk, ctr, ctr_dmg;
    float power = 1;  // "UIRoot"'s height over 1334
    int clickCount = 0;
    int clickCoinCount = 0;
    bool isClickSkinBtn = false;

    // The tutorial once it has started up; null before (and in a world without it).
    static CtrGuide* Up();

    void Init(std::function<void()> initComplete) override;
    // Keeps the shown pointers on their targets.
    void DoUpdate() override;

    void ShowStep();
    void Click() override;
    void ClickEnd() override;
    void ClickCoin() override;
    bool CollectCoin() const override;
    void OnHP_BtnClick();
    void OnATK_BtnClick();
    void OnCTR_BtnClick();
    void OnCTR_DMG_BtnClick();
    void ClickLevelUpSkill();
    void GuideLevelUp();
    void OnLevelUp_BtnClick();
    void ClickLevelUp();
    void ClickPremiums() override;
    void Fans();
    void ClickFansBtn();
    void ShowCloseFans();
    void Skin();
    void changeCoin(const BigInt& coin, bool add);
    void ClickSkinBtn();
    void ShowCloseSkin();
    void Map() override;
    void ShowPopMap();
    void ClosePoMap();
    void Rebrith();
    void ShowPopRebrith();
    void ClosePopRebrith();
    // The main pointer on the guide button of the popup on top, or away.
    void PopPanelGuide(bool show);
    void ChangeHpBtnUI();
    void ChangeATKBtnUI();
    void ChangeCTRBtnUI();
    void ChangeCTR_DMGBtnUI();

    // The canvas point the pointer's fingertip is on.
    static eng::Vec2 TipOf(const eng::GameObject& pointer);
    // Where on a widget's rect `pointer`'s fingertip rests: inside its edge on the side the hand
    // comes from, so the hand lies beside the widget and its text stays in view.
    static eng::Vec2 TipSpot(const eng::GameObject& pointer, const eng::Rect& target);
    // What a shown pointer is aimed at; null when it shows nothing.
    const eng::GameObject* AimOf(Pointer p) const;
    // Nothing covers the HUD: it shows, and no popup, curtain or advertisement is over it.
    bool ScreenClear() const;

private:
    // A widget is pointed at through its rect's centre; a world object through
    // the screen point of `local` in its own space.
    struct Aim {
        eng::Weak<eng::GameObject> target;
        bool world = false;
        eng::Vec3 local{};
    };

    void FindObjects();
    // The tutorial bar's four buttons.
    void AttachHandlers();
    void AttachLevelUp();
    // At the upgrade step: the bar's upgrade, then the next step.
    void BuyThenGoOn(void (PlayerManager::*levelUp)());
    void ShowHudButtons();
    void Subscribe();
    int step() const;
    void nextStep();
    // True when the screen is clear for an offer; otherwise the offer waits for
    // it. A trigger's offer always waits for the next frame.
    bool clearFor();
    // The same, and the clock stopped for the offer.
    bool stopClockFor();
    // The offers due at the current step, made once the screen is clear.
    void MakeDueOffers();
    // From the fans step on: the pointers the step wants on the screen as it is.
    void PointTheWayOn();
    // The pointers a later step wants: the main one in a popup, the side one on a HUD button.
    struct Want {
        eng::GameObject* main = nullptr;
        eng::GameObject* right = nullptr;
    };
    Want WayOn() const;
    void Keep(Pointer p, eng::GameObject* target);
    void FollowTargets();
    void setHint(const std::string& text);
    // Puts pointer `p` on `target` and shows it; a missing target hides it.
    void PointAt(Pointer p, eng::GameObject* target, bool world = false, eng::Vec3 local = {});
    void HidePointer(Pointer p);
    void PlaceTip(Pointer p);
    // The first opponent: the pointer goes on its chest.
    void PointAtEnemy();
    // A coin still waiting on the floor that a tap at the pointer would take, if any.
    void PointAtCoin();
    // Nothing nearer is in the way of a tap on the coin's own screen point.
    static bool TapTakes(const eng::GameObject& coin);
    // The coins a restart at the coin step took away, dropped again.
    void DropOwedCoins();

    std::array<eng::Weak<eng::GameObject>, 3> pointers_;
    std::array<Aim, 3> aims_;
    bool dropOwed_ = false;
    bool holdClock_ = false;
    // An offer came due under a covered screen, or the step changed.
    bool offerWaits_ = false;
    bool offering_ = false;  // at start, or once the screen has settled
    int seenStep_ = -1;
};
