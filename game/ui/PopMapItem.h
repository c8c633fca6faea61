#pragma once
#include <optional>

#include "game/economy/InfoMap.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class GameObject;
class Image;
class Text;
}  // namespace eng

// One city of the cup-tour list: its picture, closed until the tour reaches
// it, its cup and its profit bonus.
class PopMapItem final : public eng::ComponentOf<PopMapItem> {
public:
    int id = 0;
    std::optional<InfoMap> info;
    eng::Weak<eng::Image> Unlocked;
    eng::Weak<eng::Image> locked;
    eng::Weak<eng::GameObject> lockImage;
    eng::Weak<eng::Text> cup;
    eng::Weak<eng::Text> rate;
    bool islocked = true;

    std::string_view typeName() const override { return "PopMapItem"; }
    void Init(int id);
    void UpdateUI(int id);
    // The city in the current season: its title and whether it is reached.
    void Show();
};
