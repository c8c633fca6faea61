#pragma once
#include "engine/world/Collider.h"
#include "engine/math/Vec3.h"

namespace eng {

// An axis-aligned box in the object's local space (it turns and scales with the object).
class BoxCollider final : public ComponentOf<BoxCollider, Collider> {
public:
    std::string_view typeName() const override { return "BoxCollider"; }
    void load(const nlohmann::json& settings) override;

    Vec3 center() const { return center_; }
    void setCenter(Vec3 c) { center_ = c; }
    Vec3 size() const { return size_; }
    void setSize(Vec3 s) { size_ = s; }

    std::optional<float> intersect(const Ray& ray) const override;

private:
    Vec3 center_{};
    Vec3 size_{1, 1, 1};
};

}  // namespace eng
