/*
 * Finds the camera to view the scene through, loads its settings and converts between world points
 * and canvas units. worldToScreenPoint() and screenPointToRay() undo each other: both use the same
 * half-angle tangent, aspect() and heightScale(), so a change to one needs its mirror in the
 * other. The canvas height is read anew on each call.
 */
#include "engine/world/Camera.h"

#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/JsonRead.h"

#include <cmath>
#include <numbers>

namespace eng {
namespace {

// Depth-first in scene order; `tagged` picks the "MainCamera" pass.
Camera* findCamera(const GameObject& obj, bool tagged) {
    // Ends the search for the whole subtree, so an enabled camera below an inactive object is not
    // found.
    if (!obj.activeInHierarchy() || obj.destroying()) return nullptr;
    if (!tagged || obj.tag() == "MainCamera") {
        for (const auto& c : obj.components()) {
            auto* cam = dynamic_cast<Camera*>(c.get());
            if (cam && cam->enabled() && !cam->destroying()) return cam;
        }
    }
    for (const auto& ch : obj.children())
        if (Camera* cam = findCamera(*ch, tagged)) return cam;
    return nullptr;
}

}  // namespace

Camera* Camera::main() { return main(Engine::current()); }

Camera* Camera::main(const Engine& engine) {
    // Two full walks, so a tagged camera under the last root still beats an untagged one under the
    // first.
    for (bool tagged : {true, false})
        for (const auto& r : engine.scene().roots())
            if (Camera* cam = findCamera(*r, tagged)) return cam;
    return nullptr;
}

void Camera::load(const nlohmann::json& settings) {
    Component::load(settings);
    jsonread::number(settings, "fieldOfView", fov_);
    jsonread::number(settings, "near", near_);
    jsonread::number(settings, "far", far_);
    std::string clear;
    jsonread::text(settings, "clearFlags", clear);
    if (clear == "sky") clearFlags_ = ClearFlags::Sky;
    if (clear == "color") clearFlags_ = ClearFlags::SolidColor;
    jsonread::color(settings, "background", background_);
    if (auto it = settings.find("fog"); it != settings.end() && it->is_object()) {
        jsonread::boolean(*it, "enabled", fog_.enabled);
        jsonread::color(*it, "color", fog_.color);
        jsonread::number(*it, "density", fog_.density);
    }
}

Vec3 Camera::worldToCameraPoint(Vec3 world) const {
    const Transform& t = transform();
    // The conjugate undoes a unit rotation; the object's scale plays no part, so z stays in world
    // units.
    return t.rotation().conjugate().rotate(world - t.position());
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    Vec3 v = worldToCameraPoint(world);
    const float height = Canvas::height();
    // A point level with the camera would divide by zero below.
    if (v.z == 0) return {Canvas::kWidth / 2, height / 2, 0};
    float tanHalf = std::tan(fov_ * std::numbers::pi_v<float> / 360.0f);
    float ndcX = v.x / (v.z * tanHalf * aspect());
    // With heightScale() at 1.2, a v.y of 1.2 * v.z * tanHalf gives ndcY 1, the canvas top.
    float ndcY = v.y / (v.z * tanHalf * heightScale());
    return {(ndcX + 1) * 0.5f * Canvas::kWidth, (1 - ndcY) * 0.5f * height, v.z};
}

Ray Camera::screenPointToRay(Vec2 screen) const {
    float tanHalf = std::tan(fov_ * std::numbers::pi_v<float> / 360.0f);
    float ndcX = screen.x / Canvas::kWidth * 2 - 1;
    float ndcY = 1 - screen.y / Canvas::height() * 2;
    Vec3 dirView{ndcX * tanHalf * aspect(), ndcY * tanHalf * heightScale(), 1};  // z = 1: scaling it by near lands on the near plane
    const Transform& t = transform();
    Quat rot = t.rotation();
    // Ray normalises the direction, so distances along it count from the near plane, not from the
    // camera.
    return Ray(t.position() + rot.rotate(dirView * near_), rot.rotate(dirView));
}

}  // namespace eng
