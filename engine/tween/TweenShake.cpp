/*
 * Shakes a local position by walking through offsets drawn up front. The constructor fills knots_,
 * begin() captures the origin, and apply() interpolates between neighbouring knots around it.
 */
#include "engine/tween/TweenShake.h"

#include "engine/Random.h"
#include "engine/scene/Transform.h"
#include "engine/math/Quat.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

Vec3 randomDirection(Random& random) {
    Vec3 v{random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f)};
    // A vector this short gives no dependable direction to normalize.
    return v.length() > 1e-4f ? v.normalized() : Vec3{1, 0, 0};
}

}  // namespace

TweenShake::TweenShake(float duration, const ShakeOptions& options, Random& random) : options_(options) {
    // At least 2, so there is one real offset between the zero ends and the fade below never
    // divides by zero. A vibrato of 10 over 0.5 seconds gives 5.
    int shakes = std::max(2, static_cast<int>(std::lround(static_cast<float>(options.vibrato) * duration)));
    knots_.reserve(static_cast<size_t>(shakes) + 1);
    knots_.push_back({});
    Vec3 dir = randomDirection(random);
    for (int i = 1; i < shakes; ++i) {
        if (i > 1) {
            // Each shake swings back the other way, turned by up to `randomness` degrees.
            Vec3 back = -dir;
            Vec3 axis = back.cross(randomDirection(random));
            float turn = random.range(0.0f, options.randomness);
            // A tiny axis means the drawn direction lay along `back`, so there is nothing to turn
            // about.
            dir = axis.length() > 1e-4f ? Quat::axisAngle(axis, turn).rotate(back) : back;
        }
        // With 5 shakes the offsets get 1, 0.75, 0.5 and 0.25 of the strength.
        float fade = options.fadeOut ? static_cast<float>(shakes - i) / static_cast<float>(shakes - 1) : 1.0f;
        knots_.push_back(dir * (options.strength * fade));
    }
    knots_.push_back({});
}

void TweenShake::begin(Transform& target) { origin_ = target.localPosition(); }

void TweenShake::apply(Transform& target, float t) {
    // Restores the exact origin, which snapping could otherwise round away.
    if (t >= 1) {
        target.setLocalPosition(origin_);
        return;
    }
    const size_t legs = knots_.size() - 1;
    float at = std::max(t, 0.0f) * static_cast<float>(legs);
    size_t i = std::min(static_cast<size_t>(at), legs - 1);
    Vec3 p = origin_ + Vec3::lerp(knots_[i], knots_[i + 1], at - static_cast<float>(i));
    if (options_.snapping) p = {std::round(p.x), std::round(p.y), std::round(p.z)};
    target.setLocalPosition(p);
}

}  // namespace eng
