/*
 * Reports the tutorial as one JSON object, built afresh for each dump. The step comes from the
 * player data; the rest comes from the live guide object, where each pointer is paired with the
 * target it aims at. For a shown pointer the code measures the target's box and casts a ray
 * through the fingertip, so a script can compare the tip with both. World boxes are gathered by
 * walking down the target's active children.
 */
#include "app/driver/GuideDump.h"

#include "app/driver/DumpFields.h"
#include "game/data/PlayerData.h"
#include "game/ui/CtrGuide.h"
#include "engine/scene/GameObject.h"
#include "engine/world/Camera.h"
#include "engine/world/Physics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <limits>

using nlohmann::ordered_json;

namespace {

ordered_json point(eng::Vec2 p) { return ordered_json::array({DumpFields::number(p.x), DumpFields::number(p.y)}); }

ordered_json rect(const eng::Rect& r) {
    return ordered_json::array(
        {DumpFields::number(r.x), DumpFields::number(r.y), DumpFields::number(r.width), DumpFields::number(r.height)});
}

// The screen box around the origins of a world object and everything under it
// (a fighter's bones span its body).
void spread(const eng::Camera& cam, const eng::GameObject& go, eng::Vec2& lo, eng::Vec2& hi) {
    const eng::Vec3 s = cam.worldToScreenPoint(go.transform().position());
    // A point behind the camera has no meaningful place on screen, so it must not widen the box;
    // its children are still visited.
    if (s.z > 0) {
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    for (const auto& c : go.children())
        if (c->activeSelf()) spread(cam, *c, lo, hi);
}

// Where a target is on the canvas: a widget's rect, or the screen box of a world object.
ordered_json targetArea(const eng::GameObject& target) {
    if (target.getComponent<eng::RectTransform>()) return rect(eng::RectTransform::rectOf(target));
    const eng::Camera* cam = eng::Camera::main();
    if (!cam) return nullptr;
    const float inf = std::numeric_limits<float>::infinity();
    // The box starts inside out so that the first origin sets all four sides. Origins at (100,
    // 200) and (160, 500) give x 100, y 200, width 60, height 300.
    eng::Vec2 lo{inf, inf}, hi{-inf, -inf};
    spread(*cam, target, lo, hi);
    // Still inside out means no origin was in front of the camera. A single origin passes and
    // gives a box of zero size.
    if (lo.x > hi.x) return nullptr;
    return rect({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
}

// What a tap at a canvas point would hit first in the world.
ordered_json hitAt(eng::Vec2 p) {
    const eng::Camera* cam = eng::Camera::main();
    if (!cam) return nullptr;
    const auto hit = eng::Physics::raycast(cam->screenPointToRay(p));
    return hit && hit->gameObject ? ordered_json(hit->gameObject->path()) : ordered_json(nullptr);
}

ordered_json pointer(const CtrGuide& g, const eng::Weak<eng::GameObject>& w, CtrGuide::Pointer p) {
    const eng::GameObject* go = w.get();
    if (!go || !go->activeInHierarchy()) return nullptr;
    ordered_json j;
    const eng::Vec2 tip = CtrGuide::TipOf(*go);
    j["tip"] = point(tip);
    const eng::GameObject* target = g.AimOf(p);
    j["at"] = target ? ordered_json(target->path()) : ordered_json(nullptr);
    j["rect"] = target ? targetArea(*target) : ordered_json(nullptr);
    j["hit"] = hitAt(tip);
    return j;
}

ordered_json guide() {
    ordered_json j;
    j["step"] = PlayerData::instance().GuideStep;
    const CtrGuide* g = CtrGuide::Up();
    // With no tutorial up the object holds only the step, so a script must expect the other keys
    // to be missing.
    if (!g) return j;
    const eng::GameObject* bubble = g->hintBg.get();
    const eng::Text* hint = g->hint.get();
    j["hint"] = bubble && bubble->activeInHierarchy() && hint ? ordered_json(hint->text()) : ordered_json(nullptr);
    const eng::GameObject* mask = g->mask.get();
    j["mask"] = mask && mask->activeInHierarchy();
    j["point"] = pointer(*g, g->point, CtrGuide::Main);
    j["point_right"] = pointer(*g, g->point_right, CtrGuide::Right);
    j["point_premiums"] = pointer(*g, g->point_premiums, CtrGuide::Star);
    return j;
}

}  // namespace

void registerGuideDumpFields(DumpFields& fields) {
    fields.add("guide", [] { return guide(); });
}
