#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace eng

class InfoFans;

// One row of the fans list: the fan's level, its next bonus and the price of
// its next level; the whole row is the level-up button.
class FansItem final : public eng::ComponentOf<FansItem> {
public:
    int id = 0;
    InfoFans* info = nullptr;
    eng::Weak<eng::Button> levelUpBtn;
    eng::Weak<eng::GameObject> lockedBG;  // the level-up part, shown once won
    eng::Weak<eng::GameObject> locked;    // shown while not won
    eng::Weak<eng::Image> diamondFill;
    eng::Weak<eng::Text> diamondText;
    eng::Weak<eng::Text> conectText;
    eng::Weak<eng::Text> lvText;

    std::string_view typeName() const override { return "FansItem"; }
    void Init(int id);
    void UpdateUI();
    void OnlevelUpBtnClick();
};
