#pragma once
#include "engine/world/Collider.h"
#include "engine/math/Vec3.h"

namespace eng {

// A sphere in the object's local space; its world radius grows with the
// object's largest scale axis so that it always encloses the scaled shape.
class SphereCollider final : public ComponentOf<SphereCollider, Collider> {
public:
    std::string_view typeName() const override { return "SphereCollider"; }
    void load(const nlohmann::json& settings) override;

    Vec3 center() const { return center_; }
    void setCenter(Vec3 c) {
        center_ = c;
        placedAt_ = 0;
    }
    float radius() const { return radius_; }
    void setRadius(float r) {
        radius_ = r;
        placedAt_ = 0;
    }

    std::optional<float> intersect(const Ray& ray) const override;

private:
    // The sphere in the world, worked out again only when the object or one above it moved:
    // every tap tests each coin, most of them lying still.
    void place() const;

    Vec3 center_{};
    float radius_ = 0.5f;
    mutable uint64_t placedAt_ = 0;  // Transform::changeCount() when placed; 0: not placed
    mutable Vec3 worldCenter_{};
    mutable float worldRadius_ = 0;
};

}  // namespace eng
