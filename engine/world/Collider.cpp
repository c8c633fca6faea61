#include "engine/world/Collider.h"

#include "engine/scene/GameObject.h"

namespace eng {

const std::string& Collider::tag() const { return gameObject()->tag(); }

}  // namespace eng
