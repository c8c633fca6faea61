/*
 * Answers ray casts by testing the ray against the engine's listed colliders one by one, with no
 * spatial index, so the cost grows with their number. The single and the collect-all queries share
 * one filter and one ordering, so the nearest hit of the first is also the front entry of the
 * second. The overloads without an engine use the current one.
 */
#include "engine/world/Physics.h"

#include "engine/world/Collider.h"
#include "engine/Engine.h"
#include "engine/scene/ComponentList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace eng {
namespace {

// Calls `fn(collider, distance)` for every live collider the ray enters within reach.
template <class Fn>
void visitHits(Engine& engine, const Ray& ray, float maxDistance, Fn&& fn) {
    for (Collider* col : ComponentList<Collider>::of(engine).items()) {
        if (!col->isActiveAndEnabled() || col->destroying() || col->gameObject()->destroying()) continue;
        // The limit is inclusive: a hit at exactly maxDistance counts. An empty result from
        // intersect() is a miss.
        if (auto d = col->intersect(ray); d && *d <= maxDistance) fn(*col, *d);
    }
}

RaycastHit makeHit(Collider& col, const Ray& ray, float distance) {
    return {&col, col.gameObject(), ray.getPoint(distance), distance};
}

// Nearest first; equal distances in scene order.
bool nearer(const RaycastHit& a, const RaycastHit& b) {
    // Exact comparison, not a tolerance: std::sort needs a consistent ordering, and "nearly equal"
    // would not be transitive.
    if (a.distance != b.distance) return a.distance < b.distance;
    return Scene::treeOrderLess(*a.collider, *b.collider);
}

}  // namespace

std::optional<RaycastHit> Physics::raycast(Engine& engine, const Ray& ray, float maxDistance) {
    std::optional<RaycastHit> best;
    visitHits(engine, ray, maxDistance, [&](Collider& col, float d) {
        RaycastHit h = makeHit(col, ray, d);
        // Keeps a running best, so a single cast needs neither a list nor a sort.
        if (!best || nearer(h, *best)) best = h;
    });
    return best;
}

void Physics::raycastAll(Engine& engine, const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance) {
    // Drops results of an earlier cast but keeps the vector's capacity for reuse.
    hits.clear();
    visitHits(engine, ray, maxDistance, [&](Collider& col, float d) { hits.push_back(makeHit(col, ray, d)); });
    std::sort(hits.begin(), hits.end(), nearer);
}

std::vector<RaycastHit> Physics::raycastAll(Engine& engine, const Ray& ray, float maxDistance) {
    std::vector<RaycastHit> hits;
    raycastAll(engine, ray, hits, maxDistance);
    return hits;
}

std::optional<RaycastHit> Physics::raycast(const Ray& ray, float maxDistance) {
    return raycast(Engine::current(), ray, maxDistance);
}

std::vector<RaycastHit> Physics::raycastAll(const Ray& ray, float maxDistance) {
    return raycastAll(Engine::current(), ray, maxDistance);
}

void Physics::raycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance) {
    raycastAll(Engine::current(), ray, hits, maxDistance);
}

}  // namespace eng
