/*
 * Reads a collider's tag from its game object at each call.
 */
#include "engine/Collider.h"

#include "engine/GameObject.h"

namespace eng {

const std::string& Collider::tag() const { return gameObject()->tag(); }

}  // namespace eng
