/*
 * Holds the colour and press-target state shared by drawn widgets, raising the revision on a real
 * colour change and every load.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/JsonRead.h"

namespace eng {

void Graphic::setColor(Color c) {
    if (c == color_) return;
    color_ = c;
    changed();
}

void Graphic::load(const nlohmann::json& settings) {
    Component::load(settings);
    jsonread::color(settings, "color", color_);
    jsonread::boolean(settings, "raycastTarget", raycastTarget_);
    changed();
}

}  // namespace eng
