#pragma once
#include "game/ui/AdBtnPair.h"
#include "game/ui/BaseUI.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

// The rebirth screen: the coin multiplier now and after the next rebirth,
// which a rewarded advertisement buys once the player's level allows it. In
// the tutorial a guide button rebirths at once.
class PopRebirth final : public eng::ComponentOf<PopRebirth, BaseUI> {
public:
    eng::Weak<eng::Button> backBtn;
    AdBtnPair Get_ADBtn;  // the locked button stands in for both while the level is too low
    eng::Weak<eng::Button> LockedBtn;
    eng::Weak<eng::Text> lockedText;
    eng::Weak<eng::Button> GuidBtn;
    eng::Weak<eng::Text> now, next;

    std::string_view typeName() const override { return "PopRebirth"; }
    void showUI() override;

    // Back: only once the tutorial is past its rebirth steps.
    void Close();
    void Rebirth();
    void OnSucess(bool sucess);
    void GuidClick();
    // The advertisement button, its no-fill twin or the locked button, by the level and the fill.
    void ChangeAdBtn();

protected:
    void Init() override;
};
