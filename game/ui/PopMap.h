#pragma once
#include "game/ui/BaseUI.h"
#include "game/ui/PopMapItem.h"
#include "game/ui/RowList.h"
#include "engine/math/Vec2.h"

namespace eng {
class Button;
class RectTransform;
class ScrollView;
}  // namespace eng

// The cup tour's twelve cities, as rows copied from a template.
class PopMap final : public eng::ComponentOf<PopMap, BaseUI> {
public:
    static constexpr int kCities = 12;

    eng::Weak<eng::GameObject> itemPr;
    eng::Weak<eng::RectTransform> root;
    eng::Weak<eng::ScrollView> scroll;
    eng::Weak<eng::Button> BackBtn;
    RowList<PopMapItem> items;
    float itemY = 318;   // row height
    float Spacing = 10;  // gap between rows

    std::string_view typeName() const override { return "PopMap"; }
    void showUI() override;
    void close();
    void OnScroolMove(eng::Vec2 position);

protected:
    void Init() override;
};
