#include "engine/world/BoxCollider.h"

#include "engine/scene/JsonRead.h"
#include "engine/scene/Transform.h"

#include <cmath>
#include <limits>

namespace eng {

void BoxCollider::load(const nlohmann::json& settings) {
    Component::load(settings);
    jsonread::vec3(settings, "center", center_);
    jsonread::vec3(settings, "size", size_);
}

std::optional<float> BoxCollider::intersect(const Ray& ray) const {
    // Take the ray into local space. The map is affine, so a local ray parameter
    // is the same number as the world one: distances need no converting back.
    Mat4 toLocal = transform().worldMatrix().inverse();
    Vec3 o = toLocal.transformPoint(ray.origin);
    Vec3 d = toLocal.transformVector(ray.direction);
    Vec3 lo = center_ - size_ * 0.5f, hi = center_ + size_ * 0.5f;
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z};
    const float los[3] = {lo.x, lo.y, lo.z}, his[3] = {hi.x, hi.y, hi.z};
    for (int a = 0; a < 3; ++a) {
        if (std::fabs(ds[a]) < 1e-12f) {
            if (os[a] < los[a] || os[a] > his[a]) return std::nullopt;
            continue;
        }
        float t1 = (los[a] - os[a]) / ds[a], t2 = (his[a] - os[a]) / ds[a];
        if (t1 > t2) std::swap(t1, t2);
        tNear = std::fmax(tNear, t1);
        tFar = std::fmin(tFar, t2);
        if (tNear > tFar) return std::nullopt;
    }
    if (tNear < 0) return std::nullopt;
    return tNear;
}

}  // namespace eng
