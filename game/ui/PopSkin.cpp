/*
 * Builds the rows from the children of the scroll content and passes refreshes on to them, at each
 * visible showing and whenever a row calls the static UpdateUI after a purchase.
 */
#include "game/ui/PopSkin.h"

#include "game/ui/CtrGuide.h"
#include "game/ui/MgrUI.h"
#include "game/ui/WidgetFinder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

void PopSkin::Init() {
    // The list is static and outlives this popup: rows left from an earlier one would push the new
    // ids away from their positions.
    items.clear();
    eng::GameObject* p = panel.get();
    if (!p) return;
    const WidgetFinder f(*p, "PopSkin");
    itemRoot = f.object("BG/Scroll View/Viewport/Content");
    backBtn = f.widget<eng::Button>("BG/Back");
    WidgetFinder::onClick(backBtn, this, &PopSkin::CloseUI);
    if (eng::GameObject* root = itemRoot.get()) items.adopt(*root);
}

void PopSkin::showUI() {
    BaseUI::showUI();
    if (visable) UpdateUI();
}

void PopSkin::UpdateUI() {
    items.each([](SkinItem& item) { item.UpdateUI(); });
}

void PopSkin::CloseUI() {
    if (CtrGuide* g = CtrGuide::Up()) g->PopPanelGuide(false);
    MgrUI::instance()->showPopup<PopSkin>(false);
}
