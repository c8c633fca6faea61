#include "engine/ui/Canvas.h"

#include "engine/scene/JsonRead.h"

namespace eng {

void Canvas::load(const nlohmann::json& settings) {
    Component::load(settings);
    jsonread::integer(settings, "sortOrder", sortOrder_);
}

}  // namespace eng
