#pragma once
#include "game/ui/BaseUI.h"
#include "game/ui/RowList.h"
#include "game/ui/SkinItem.h"

namespace eng {
class Button;
}

// The skins list: buy skins and choose the one worn.
class PopSkin final : public eng::ComponentOf<PopSkin, BaseUI> {
public:
    // The rows, one per skin, in skin order; built at the popup's first show.
    static inline RowList<SkinItem> items;

    eng::Weak<eng::GameObject> itemRoot;
    eng::Weak<eng::Button> backBtn;

    std::string_view typeName() const override { return "PopSkin"; }
    void showUI() override;
    // Every row refreshes its prices and bars.
    static void UpdateUI();
    void CloseUI();

protected:
    void Init() override;
};
