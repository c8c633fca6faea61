/*
 * Builds a scrolling column of city rows once and redraws it at each showing. Init sizes the
 * content for the full column, then copies the template and places each copy by its index. showUI
 * only asks the rows to read their cities again, and close tells the guide after the popup is
 * gone.
 */
#include "game/ui/PopMap.h"

#include <string>

#include "game/data/RecordField.h"
#include "game/ui/CtrGuide.h"
#include "game/ui/MgrUI.h"
#include "game/ui/WidgetFinder.h"
#include "engine/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace {
// The rows hang from the list's top edge, 10 units below it.
constexpr float kTop = 10;
constexpr float kRowX = 310.5f;
}  // namespace

void PopMap::Init() {
    items.clear();
    eng::GameObject* p = panel.get();
    if (!p) return;
    const WidgetFinder f(*p, "PopMap");
    itemPr = f.object("BG/Scroll View/Viewport/item");
    root = f.widget<eng::RectTransform>("BG/Scroll View/Viewport/Content");
    scroll = f.widget<eng::ScrollView>("BG/Scroll View");
    BackBtn = f.widget<eng::Button>("BG/Back");
    WidgetFinder::onClick(BackBtn, this, &PopMap::close);
    WidgetFinder::onChange(scroll, this, &PopMap::OnScroolMove);
    eng::RectTransform* content = root.get();
    eng::GameObject* templ = itemPr.get();
    // Without the content or the template the list stays empty, but the back button is already
    // connected.
    if (!content || !templ) return;
    const float n = static_cast<float>(kCities);
    // Two margins of 10, twelve rows of 318 and eleven gaps of 10: 20 + 3816 + 110 = 3946 units
    // high.
    content->setSizeDelta({0, 2 * kTop + itemY * n + Spacing * (n - 1)});
    items.copy(*templ, *content->gameObject(), kCities, [this](eng::GameObject& row, int id) {
        const float i = static_cast<float>(id);
        // The extra half row aims at the row's middle: row 0 lies at -10 - 159 = -169 and row 1 at
        // -497, one row and one gap lower.
        row.transform().setLocalPosition({kRowX, -kTop - Spacing * i - (i + 0.5f) * itemY, 0});
    });
}

void PopMap::showUI() {
    BaseUI::showUI();
    if (!visable) return;
    items.each([](PopMapItem& item) { item.Show(); });
}

void PopMap::close() {
    MgrUI::instance()->showPopup<PopMap>(false);
    if (CtrGuide* g = CtrGuide::Up()) g->ClosePoMap();
}

void PopMap::OnScroolMove(eng::Vec2 position) {
    eng::Log::infof("PopMap: scrolled to {}, {}", RecordField::fromFloat(position.x),
                    RecordField::fromFloat(position.y));
}
