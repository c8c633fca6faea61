#pragma once
#include "game/ui/BaseUI.h"
#include "game/ui/FansItem.h"
#include "game/ui/RowList.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

// The fans list: win a random fan for diamonds, level up the won ones.
class PopFans final : public eng::ComponentOf<PopFans, BaseUI> {
public:
    // The rows, one per fan, in fan order; built at the popup's first show.
    static inline RowList<FansItem> items;

    eng::Weak<eng::GameObject> itemRoot;
    eng::Weak<eng::Button> UnlockBtn;
    eng::Weak<eng::Image> fill_unlock;
    eng::Weak<eng::Text> unlockPrice;
    eng::Weak<eng::Button> backBtn;

    std::string_view typeName() const override { return "PopFans"; }
    void showUI() override;
    void UpdateUI();
    void UnlockRandom();
    void BackOnClick();

protected:
    void Init() override;

private:
    void ShowPrice();
};
