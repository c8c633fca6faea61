#pragma once
#include "engine/world/Ray.h"
#include "engine/math/Vec3.h"

#include <limits>
#include <optional>
#include <vector>

namespace eng {

class Collider;
class Engine;
class GameObject;

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;  // the object the collider is on
    Vec3 point;
    float distance = 0;
};

// Ray casts against the colliders of the running engine's scene. Colliders on
// inactive objects, disabled colliders and those already marked for
// destruction are left out.
class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest hit within `maxDistance`; equal distances go to the collider met first in a walk of the scene.
    static std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = kInfinity);
    // Every hit within `maxDistance`, nearest first.
    static std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance = kInfinity);
    // The same into `hits`, whose room is reused (no allocation once it is large enough).
    static void raycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance = kInfinity);

    static std::optional<RaycastHit> raycast(Engine& engine, const Ray& ray, float maxDistance = kInfinity);
    static std::vector<RaycastHit> raycastAll(Engine& engine, const Ray& ray, float maxDistance = kInfinity);
    static void raycastAll(Engine& engine, const Ray& ray, std::vector<RaycastHit>& hits,
                           float maxDistance = kInfinity);
};

}  // namespace eng
