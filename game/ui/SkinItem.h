#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/math/Vec2.h"

namespace eng {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace eng

class InfoSkin;

// One row of the skins list: its bonuses and prices, the buy button while it
// is not owned, and the toggle that wears it.
class SkinItem final : public eng::ComponentOf<SkinItem> {
public:
    int id = 0;
    InfoSkin* info = nullptr;
    eng::Weak<eng::Toggle> toggle;
    eng::Weak<eng::Button> lockedBtn;
    eng::Weak<eng::Text> coinText;
    eng::Weak<eng::Image> coinFill;
    eng::Weak<eng::Text> diamondText;
    eng::Weak<eng::Image> diamondFill;
    eng::Weak<eng::Text> conectText;
    eng::Weak<eng::Image> usedImage;
    eng::Weak<eng::Image> icon;
    // The dark slots under the two price tiles, hidden with their tiles.
    eng::Weak<eng::GameObject> coinBack, diamondBack;

    std::string_view typeName() const override { return "SkinItem"; }
    void Init(int id);
    void UpdateUI();
    // Buys the skin and wears it.
    void Locked();
    // Wears the skin, whichever way the toggle turned.
    void Used(bool used);

private:
    // Where the two price tiles' slots lie when both show.
    eng::Vec2 coinAt_, diamondAt_;
};
