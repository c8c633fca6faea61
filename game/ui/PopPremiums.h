#pragma once
#include "game/data/BigInt.h"
#include "game/ui/AdBtnPair.h"
#include "game/ui/BaseUI.h"
#include "game/ui/PanelFit.h"

namespace eng {
class Button;
class GameObject;
class Text;
}  // namespace eng

// The bonus offer a tap on the star opens: granted in full after a rewarded
// advertisement, in part (coin and diamond gifts) when declined; in the
// tutorial one guide button grants it. Shown again from the popup stack
// without a parameter, it keeps the offer it had.
class PopPremiums final : public eng::ComponentOf<PopPremiums, BaseUI> {
public:
    static constexpr int kAdDiamonds = 25;
    static constexpr int kGiftDiamonds = 5;
    static constexpr int kAdFactor = 3;
    static constexpr float kCoinShare = 0.5f;  // of the boss reward

    AdBtnPair GetByAdBtn;  // with its twin "Get_ADBtn_nofill"
    eng::Weak<eng::Text> GetByAdBtn_text;
    eng::Weak<eng::Button> GetBtn;
    eng::Weak<eng::Text> GetBtn_text;
    eng::Weak<eng::Button> GuideBtn;
    eng::Weak<eng::GameObject> time_, doubleSpeed, doubleRevnue, doubleATK, Coin, Diamond;
    int type = -1;
    BigInt coin;

    std::string_view typeName() const override { return "PopPremiums"; }
    void showUI() override;
    void UpdateUI();

    void OnGetByAdBtnClick();
    void OnGetBtnClick();
    void OnGuideBtnClick();
    void OnGetByAdBtn_nofillClick() {}
    void Onsucessed(bool sucess);
    // Only once the tutorial has left its bonus step.
    void ChangeAdBtn();

protected:
    void Init() override;

private:
    PanelFit fit_;  // no empty band where the tutorial hides the advertisement buttons
    // The coin or diamond gift of a declined offer; `flight` shows the coins fly.
    void GiveGift(bool flight);
    void Close();
};
