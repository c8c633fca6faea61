/*
 * Keeps the press state and target graphic of clickable widgets, loading the reference as a path
 * and remapping it on request.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/JsonRead.h"
#include "engine/ui/Graphic.h"

namespace eng {

void Selectable::setInteractable(bool on) {
    interactable_ = on;
    // Switching off in mid-press also drops the pressed state, so the widget does not go on
    // looking held down.
    if (!on) pressed_ = false;
}

Graphic* Selectable::targetGraphic() {
    if (Graphic* g = targetGraphic_.get(*gameObject())) return g;
    return gameObject()->getComponent<Graphic>();
}

void Selectable::setTargetGraphic(Graphic* g) { targetGraphic_.set(g); }

void Selectable::remap(const std::function<GameObject*(GameObject*)>& map) { targetGraphic_.remap(map); }

void Selectable::load(const nlohmann::json& settings) {
    Component::load(settings);
    jsonread::boolean(settings, "interactable", interactable_);
    std::string path;
    jsonread::text(settings, "targetGraphic", path);
    if (!path.empty()) targetGraphic_.setPath(std::move(path));
}

}  // namespace eng
