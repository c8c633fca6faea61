/*
 * Interpolates the local scale from the value begin() captured to a fixed end.
 */
#include "engine/tween/TweenScale.h"

#include "engine/scene/Transform.h"

namespace eng {

void TweenScale::begin(Transform& target) { from_ = target.localScale(); }

void TweenScale::apply(Transform& target, float t) { target.setLocalScale(Vec3::lerp(from_, to_, t)); }

}  // namespace eng
