#include "engine/ui/ScreenFit.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/JsonRead.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace eng {

void ScreenFit::load(const nlohmann::json& settings) {
    Component::load(settings);
    jsonread::number(settings, "margin", margin_);
}

float ScreenFit::scaleFor(float pivotY, float above, float below) const {
    // The pivot stays put: each side gets what lies between it and the screen's edge, less the margin.
    float s = 1;
    if (above > 0) s = std::min(s, (pivotY - margin_) / above);
    if (below > 0) s = std::min(s, (Canvas::height() - margin_ - pivotY) / below);
    return std::max(s, 0.1f);
}

void ScreenFit::fit() {
    GameObject* obj = gameObject();
    const auto* rt = obj ? obj->getComponent<RectTransform>() : nullptr;
    if (!rt) return;
    const Vec3 now = obj->transform().localScale();
    if (now.y <= 0) return;
    // The rect as drawn is scaled about the pivot by `now`; unscaled, it reaches this far from it.
    const Rect r = RectTransform::rectOf(*obj);
    const float pivotY = r.y + (1 - rt->pivot().y) * r.height;
    const float s = scaleFor(pivotY, (pivotY - r.y) / now.y, (r.yMax() - pivotY) / now.y);
    if (now.x != s || now.y != s) obj->transform().setLocalScale({s, s, now.z});
}

}  // namespace eng
