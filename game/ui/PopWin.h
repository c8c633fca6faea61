#pragma once
#include "game/data/BigInt.h"
#include "game/ui/AdBtnPair.h"
#include "game/ui/BaseUI.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

// After a beaten boss: its coin reward, plain or tripled by an advertisement.
// Either choice raises the boss level by one and leaves the arena.
class PopWin final : public eng::ComponentOf<PopWin, BaseUI> {
public:
    eng::Weak<eng::Button> ExitBtn;
    AdBtnPair Get_ADBtn;  // with its twin "Get_ADBtn_noFill"
    eng::Weak<eng::Text> CoinText;
    BigInt coinNum;  // captured at every show, so the reward paid is the one shown

    std::string_view typeName() const override { return "PopWin"; }
    void showUI() override;

    void Get_ADBtnCilck();
    void Get_ADBtn_noFillClick() {}
    void Exit();
    void OnSucess(bool sucess);
    void ChangeAdBtn() { Get_ADBtn.refresh(); }

protected:
    void Init() override;

private:
    // What both choices do once the reward is paid.
    void Leave();
};
