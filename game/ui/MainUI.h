#pragma once
#include "game/ui/AtrTexts.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <array>
#include <string>
#include <string_view>

namespace eng {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace eng

class BigInt;

// The heads-up display over the duel: balances, level bar, cup titles, boss
// counter, the popup buttons and the four upgrade buttons with their grey
// twins. Added to "UIRoot/Panel" at start-up; sets itself up before its first
// frame. Its texts change only when the hub reports a change.
class MainUI : public eng::ComponentOf<MainUI> {
public:
    // The four texts and the fill of an upgrade button, or of its grey twin.
    using AtrTexts = ::AtrTexts;
    // One attribute's button ("Bottom/HP_Btn") and twin ("Bottom/HP_Btn_gray"):
    // `level_hp` is hp.texts.level, `price_hp_gray` is hp.gray_texts.price.
    struct AtrButton {
        eng::Weak<eng::Button> btn;
        AtrTexts texts;
        eng::Weak<eng::GameObject> gray;
        AtrTexts gray_texts;
        int shownLevel = -1;  // the record's level the texts were written for
    };

    static MainUI* instance() { return _instance.get(); }

    eng::Weak<eng::GameObject> TopUI, bottomUI, title, BossTitle;
    eng::Weak<eng::Text> coin, diamond, killCount, cup, curcuplevel, nexcuplevel, cup_boss, curcuplevel_boss, level;
    eng::Weak<eng::Image> killFill, fill_level, levelUpFillBG;
    eng::Weak<eng::Button> BossBtn, levelUpBtn, SettingBtn, skinBtn, fansBtn, RebirthBtn, MapBtn;
    AtrButton hp, Atk, ctr, ctr_dmg;
    // Bosses in each of the first five cities and in every later one; nothing reads it.
    static constexpr std::array<int, 6> cupsCount{2, 3, 3, 3, 4, 5};

    std::string_view typeName() const override { return "MainUI"; }
    void start() override { Init(); }
    // Rewrites a card whose record's level moved without the HUD hearing of it
    // (the tutorial's own upgrade bar buys through the record).
    void update() override;
    void Init();

    void ShowUI(bool show);
    // Leaves a lost boss fight.
    void ExitBoss();
    void Rebirth();

    void ChangeHpBtnUI();
    void ChangeATKBtnUI();
    void ChangeCTRBtnUI();
    void ChangeCTR_DMGBtnUI();
    // Shows each grey twin exactly while its upgrade costs more than the coins.
    void UpdateUI();
    void UpdateUI(const BigInt& coin, bool add);
    void UpdateKillCount();
    void UpdateTitle();
    void UpdateLevelUpUI();
    void UpdateAtrUI();
    void UpdateCoin(const BigInt& coin, bool add);
    void UpdateDiamond(int diamond, bool add);

    void OnHP_BtnClick();
    void OnATK_BtnClick();
    void OnCTR_BtnClick();
    void OnCTR_DMG_BtnClick();
    void OnlevelUpBtnClick();
    void OnBossBtnClick();
    void OnSettingBtnClick();
    void OnfansBtnClick();
    void OnskinBtnClick();
    void OnRebirthBtnClick();
    void OnMapBtnClick();

private:
    void FindWidgets();
    void AttachHandlers();
    void Subscribe();
    void RefreshProgress();
    // Writes a button's texts and fill and mirrors them into its twin.
    static void ShowAtr(AtrButton& b, const AtrTexts::Line& line);
    // Buys one level through `buy`, refreshes, and reports the attempt.
    void Upgrade(void (*buy)(), void (MainUI::*refresh)(), int (*levelAfter)(), const char* kind);
    // Boss entry; `replaceEnemy` from the boss button only.
    void EnterBoss(bool replaceEnemy);
    void ShowBossTitle(bool boss);
    // "BOSS" over a full bar.
    void ShowBossCounter();
    void showBossBtn(bool show);
    // The opponent fighting now is a boss.
    static bool BossOnDesk();

    static inline eng::Weak<MainUI> _instance;
    // Kept so that a new title or the boss loading text reuses their room.
    std::string cupText_;
    std::string loadingText_;
};
