#include "game/ui/PopSkin.h"

#include "game/ui/CtrGuide.h"
#include "game/ui/MgrUI.h"
#include "game/ui/SkinItem.h"
#include "game/ui/WidgetFinder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

void PopSkin::Init() {
    items.clear();
    eng::GameObject* p = panel.get();
    if (!p) return;
    const WidgetFinder f(*p, "PopSkin");
    itemRoot = f.object("BG/Scroll View/Viewport/Content");
    backBtn = f.widget<eng::Button>("BG/Back");
    WidgetFinder::onClick(backBtn, this, &PopSkin::CloseUI);
    eng::GameObject* root = itemRoot.get();
    if (!root) return;
    int i = 0;
    for (const auto& child : root->children()) {
        auto* item = child->addComponent<SkinItem>();
        item->Init(i++);
        items.emplace_back(item);
    }
}

void PopSkin::showUI() {
    BaseUI::showUI();
    if (visable) UpdateUI();
}

void PopSkin::UpdateUI() {
    for (auto& w : items)
        if (SkinItem* item = w.get()) item->UpdateUI();
}

void PopSkin::CloseUI() {
    if (CtrGuide* g = CtrGuide::Up()) g->PopPanelGuide(false);
    MgrUI::instance()->showPopup<PopSkin>(false);
}
