#pragma once
#include "game/ui/AdBtnPair.h"
#include "game/ui/BaseUI.h"
#include "game/ui/PanelFit.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

// The player-level reward: plain (an interstitial follows) or tripled by a
// rewarded advertisement; in the first tutorial steps one guide button
// takes the tripled reward without one.
class PopLevelUp final : public eng::ComponentOf<PopLevelUp, BaseUI> {
public:
    eng::Weak<eng::Button> GetBtn;
    AdBtnPair GetByADBtn;  // with its twin "Get_ADBtn_Nofill"
    eng::Weak<eng::Button> GuideBtn;
    eng::Weak<eng::Text> CoinText;

    std::string_view typeName() const override { return "PopLevelUp"; }
    void showUI() override;

    void OnGetBtnClick();
    void OnGetByADBtnClick();
    void OnGuideBtnClick();
    void OnGetByADBtn_noFillClick() {}
    void ShowSucessed(bool sucess);
    // Only once the tutorial has left its level-up step.
    void ChangeAdBtn();

protected:
    void Init() override;

private:
    PanelFit fit_;  // no empty band where the tutorial hides the advertisement buttons
    void Close();
};
