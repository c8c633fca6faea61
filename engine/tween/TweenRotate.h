#pragma once
#include "engine/tween/TweenPiece.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace eng {

enum class RotateMode {
    Shortest,   // turns to the end orientation the shortest way
    Beyond360,  // runs the Euler angles from the start ones to the given ones, so 3600 is ten turns
};

// Turns the local rotation to the Euler angles `to` (degrees, Z then X then Y).
class TweenRotate final : public TweenPiece {
public:
    TweenRotate(Vec3 to, RotateMode mode) : to_(to), mode_(mode) {}
    void begin(Transform& target) override;
    void apply(Transform& target, float t) override;

private:
    Vec3 to_;
    RotateMode mode_;
    Vec3 fromEuler_{};
    Quat from_{};
    Quat end_{};
};

}  // namespace eng
