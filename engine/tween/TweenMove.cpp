/*
 * Interpolates a local position from the value begin() captured to a fixed end.
 */
#include "engine/tween/TweenMove.h"

#include "engine/scene/Transform.h"

namespace eng {

void TweenMove::begin(Transform& target) { from_ = target.localPosition(); }

void TweenMove::apply(Transform& target, float t) {
    Vec3 now = Vec3::lerp(from_, to_, t);
    if (axes_ == MoveAxes::All) {
        target.setLocalPosition(now);
        return;
    }
    // Read afresh at each step, so the components this move does not drive keep what others wrote
    // to them.
    Vec3 p = target.localPosition();
    if (axes_ == MoveAxes::X) p.x = now.x;
    if (axes_ == MoveAxes::Y) p.y = now.y;
    if (axes_ == MoveAxes::Z) p.z = now.z;
    target.setLocalPosition(p);
}

}  // namespace eng
