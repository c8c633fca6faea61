#include "engine/world/Physics.h"

#include "engine/world/Collider.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace eng {
namespace {

// Calls `fn(collider, distance)` for every live collider the ray enters within reach.
template <class Fn>
void visitHits(const GameObject& obj, const Ray& ray, float maxDistance, Fn& fn) {
    if (!obj.activeInHierarchy() || obj.destroying()) return;
    for (const auto& c : obj.components()) {
        auto* col = dynamic_cast<Collider*>(c.get());
        if (!col || !col->enabled() || col->destroying()) continue;
        if (auto d = col->intersect(ray); d && *d <= maxDistance) fn(*col, *d);
    }
    for (const auto& ch : obj.children()) visitHits(*ch, ray, maxDistance, fn);
}

RaycastHit makeHit(Collider& col, const Ray& ray, float distance) {
    return {&col, col.gameObject(), ray.getPoint(distance), distance};
}

}  // namespace

std::optional<RaycastHit> Physics::raycast(Engine& engine, const Ray& ray, float maxDistance) {
    std::optional<RaycastHit> best;
    auto keep = [&](Collider& col, float d) {
        if (!best || d < best->distance) best = makeHit(col, ray, d);
    };
    for (const auto& r : engine.scene().roots()) visitHits(*r, ray, maxDistance, keep);
    return best;
}

std::vector<RaycastHit> Physics::raycastAll(Engine& engine, const Ray& ray, float maxDistance) {
    std::vector<RaycastHit> hits;
    auto add = [&](Collider& col, float d) { hits.push_back(makeHit(col, ray, d)); };
    for (const auto& r : engine.scene().roots()) visitHits(*r, ray, maxDistance, add);
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::optional<RaycastHit> Physics::raycast(const Ray& ray, float maxDistance) {
    return raycast(Engine::current(), ray, maxDistance);
}

std::vector<RaycastHit> Physics::raycastAll(const Ray& ray, float maxDistance) {
    return raycastAll(Engine::current(), ray, maxDistance);
}

}  // namespace eng
