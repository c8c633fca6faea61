#include "engine/ui/Canvas.h"

#include "engine/scene/ComponentList.h"
#include "engine/scene/JsonRead.h"

namespace eng {

Canvas::~Canvas() {
    if (gameObject()) ComponentList<Canvas>::leave(engine(), this);
}

void Canvas::awake() { ComponentList<Canvas>::of(engine()).join(this); }

void Canvas::load(const nlohmann::json& settings) {
    Component::load(settings);
    jsonread::integer(settings, "sortOrder", sortOrder_);
}

}  // namespace eng
