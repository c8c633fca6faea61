#pragma once
#include "engine/math/Vec3.h"

namespace eng {

// A half-line in world space. The direction is kept unit length so that ray
// parameters are distances.
struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};

    Ray() = default;
    Ray(Vec3 o, Vec3 d) : origin(o), direction(d.normalized()) {}

    Vec3 getPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace eng
