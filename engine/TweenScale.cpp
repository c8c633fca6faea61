/*
 * Moves a transform's local scale from its value at begin to to_, so begin must run before apply.
 */
#include "engine/TweenScale.h"

#include "engine/Transform.h"

namespace eng {

void TweenScale::begin(Transform& target) { from_ = target.localScale(); }

void TweenScale::apply(Transform& target, float t) { target.setLocalScale(Vec3::lerp(from_, to_, t)); }

}  // namespace eng
