/*
 * Turns a local rotation from the start begin() captured, by orientation or by Euler angles.
 */
#include "engine/tween/TweenRotate.h"

#include "engine/scene/Transform.h"

namespace eng {

void TweenRotate::begin(Transform& target) {
    from_ = target.localRotation();
    fromEuler_ = target.localEulerAngles();
    end_ = Quat::euler(to_);
}

void TweenRotate::apply(Transform& target, float t) {
    // An orientation cannot hold whole turns, so angles past 360 need the Euler values themselves
    // interpolated.
    if (mode_ == RotateMode::Beyond360)
        target.setLocalEulerAngles(Vec3::lerp(fromEuler_, to_, t));
    else
        target.setLocalRotation(Quat::slerp(from_, end_, t));
}

}  // namespace eng
