#pragma once
#include "game/ui/AdBtnPair.h"
#include "game/ui/BaseUI.h"

#include <string>

namespace eng {
class Button;
class Text;
}  // namespace eng

// After the boss has beaten the player: revive for diamonds or by an
// advertisement, or leave the boss fight. Open until one of them succeeds.
class PopDied final : public eng::ComponentOf<PopDied, BaseUI> {
public:
    static constexpr int kRevivePrice = 10;

    eng::Weak<eng::Button> ExitBtn;
    eng::Weak<eng::Button> GetByDiam;
    AdBtnPair Get_ADBtn;  // with its twin "Get_ADBtn_noFill"
    eng::Weak<eng::Text> diamondText;

    std::string_view typeName() const override { return "PopDied"; }
    void showUI() override;

    void GetByDiamClick();
    void Get_ADBtnCilck();
    void Get_ADBtn_noFillClick() {}
    void Exit();
    void OnSucess(bool sucess);
    void ChangeAdBtn() { Get_ADBtn.refresh(); }

protected:
    void Init() override;

private:
    // Full HP, the fight resumes, the popup closes; `how` goes to the report.
    void Revive(const std::string& how);
};
