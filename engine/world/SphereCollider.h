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
    void setCenter(Vec3 c) { center_ = c; }
    float radius() const { return radius_; }
    void setRadius(float r) { radius_ = r; }

    std::optional<float> intersect(const Ray& ray) const override;

private:
    Vec3 center_{};
    float radius_ = 0.5f;
};

}  // namespace eng
