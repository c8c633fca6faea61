/*
 * Tests rays against a sphere whose world centre and radius are cached between calls. intersect()
 * first calls place(), which recomputes them when the transform has changed or placedAt_ is 0.
 * load() zeroes it because new settings do not show in the transform's change count.
 */
#include "engine/world/SphereCollider.h"

#include "engine/scene/JsonRead.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace eng {

void SphereCollider::load(const nlohmann::json& settings) {
    Component::load(settings);
    jsonread::vec3(settings, "center", center_);
    jsonread::number(settings, "radius", radius_);
    placedAt_ = 0;
}

void SphereCollider::place() const {
    const Transform& t = transform();
    if (placedAt_ != 0 && t.unchangedSince(placedAt_)) return;
    placedAt_ = t.changeCount();
    Mat4 world = t.worldMatrix();
    worldCenter_ = world.transformPoint(center_);
    // Scales of 1, 2 and 3 turn a radius of 0.5 into 1.5.
    float scale = std::max({world.transformVector({1, 0, 0}).length(), world.transformVector({0, 1, 0}).length(),
                            world.transformVector({0, 0, 1}).length()});
    worldRadius_ = radius_ * scale;
}

std::optional<float> SphereCollider::intersect(const Ray& ray) const {
    place();
    const Vec3 c = worldCenter_;
    const float r = worldRadius_;
    // |o + t d - c|^2 = r^2 with |d| = 1.
    Vec3 oc = ray.origin - c;
    float b = oc.dot(ray.direction);
    float q = oc.dot(oc) - r * r;
    if (q <= 0) return std::nullopt;  // starts inside
    // Head on from 5 away at radius 1: b = -5, q = 24, disc = 1, t = 4.
    float disc = b * b - q;
    if (disc < 0) return std::nullopt;
    float t = -b - std::sqrt(disc);
    if (t < 0) return std::nullopt;
    return t;
}

}  // namespace eng
