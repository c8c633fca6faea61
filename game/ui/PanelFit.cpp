#include "game/ui/PanelFit.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace {

// How far below the panel's top its children reach, the shown ones only or all of them.
float lowest(const eng::GameObject& panel, bool shownOnly) {
    const float top = eng::RectTransform::rectOf(panel).y;
    float low = 0;
    for (const auto& c : panel.children()) {
        if (c->name() == "face" || (shownOnly && !c->activeSelf())) continue;
        low = std::max(low, eng::RectTransform::rectOf(*c).yMax() - top);
    }
    return low;
}

}  // namespace

void PanelFit::fit(eng::GameObject* panel) {
    if (!panel) return;
    auto* rt = panel->getComponent<eng::RectTransform>();
    eng::GameObject* faceObj = panel->find("face");
    auto* face = faceObj ? faceObj->getComponent<eng::RectTransform>() : nullptr;
    if (!rt || !face) return;
    if (panel_.get() != panel) {
        panel_ = panel;
        size_ = rt->sizeDelta();
        at_ = rt->anchoredPosition();
        edge_ = size_ - face->sizeDelta();
        margin_ = size_.y - lowest(*panel, false);
    }
    const float height = std::min(size_.y, lowest(*panel, true) + margin_);
    rt->setSizeDelta({size_.x, height});
    face->setSizeDelta(eng::Vec2{size_.x, height} - edge_);
    // Laid out from its top edge (y runs up in anchored positions): moved down by half of what it lost.
    rt->setAnchoredPosition({at_.x, at_.y - (size_.y - height) / 2});
}
