#include "engine/ui/Canvas.h"

#include "engine/scene/ComponentList.h"
#include "engine/scene/JsonRead.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace eng {

Canvas::~Canvas() {
    if (!gameObject()) return;
    ComponentList<Canvas>::leave(engine(), this);
    // Still zero if awake() never ran.
    if (uiTree_) engine().scene().closeUiTree(uiTree_);
}

void Canvas::awake() {
    ComponentList<Canvas>::of(engine()).join(this);
    uiTree_ = engine().scene().openUiTree();
}

float Canvas::height_ = Canvas::kHeight;

void Canvas::setHeight(float h) { height_ = std::clamp(h, kMinHeight, kMaxHeight); }

float Canvas::heightFor(int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0) return kHeight;
    const float h = kWidth * static_cast<float>(pixelHeight) / static_cast<float>(pixelWidth);
    // A window sized to the reference shape in whole pixels misses it by a pixel's rounding: that
    // is the reference screen, laid out (and recorded, and replayed) exactly as it.
    if (std::fabs(h - kHeight) < kHeight * kReferenceSlack) return kHeight;
    return std::clamp(h, kMinHeight, kMaxHeight);
}

void Canvas::load(const nlohmann::json& settings) {
    Component::load(settings);
    jsonread::integer(settings, "sortOrder", sortOrder_);
}

}  // namespace eng
