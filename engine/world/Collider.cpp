/*
 * Joins the engine's collider list on awake and leaves it on destruction, provided the collider
 * has an object.
 */
#include "engine/world/Collider.h"

#include "engine/scene/ComponentList.h"
#include "engine/scene/GameObject.h"

namespace eng {

Collider::~Collider() {
    if (gameObject()) ComponentList<Collider>::leave(engine(), this);
}

void Collider::awake() { ComponentList<Collider>::of(engine()).join(this); }

const std::string& Collider::tag() const { return gameObject()->tag(); }

}  // namespace eng
