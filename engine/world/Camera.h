#pragma once
#include "engine/scene/Component.h"
#include "engine/world/Ray.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Canvas.h"

namespace eng {

class Engine;

// A perspective view of the world. It looks along its object's forward axis
// (+Z) with +Y up and +X to the right. Screen points are in canvas units
// (750 wide, Canvas::height() tall, origin top-left, y down), the same units as
// pointer input. The field of view is the reference screen's (750 x 1334): a
// taller or shorter screen keeps the horizontal view and sees more or less
// above and below, so what is framed across stays framed.
class Camera final : public ComponentOf<Camera> {
public:
    // What fills the screen before the world is drawn.
    enum class ClearFlags { Sky, SolidColor };

    // Distance fog over the whole scene as seen through this camera.
    struct Fog {
        bool enabled = false;
        Color color{0.5f, 0.5f, 0.5f, 1};
        float density = 0.01f;
    };

    // The first active camera tagged "MainCamera", else the first active camera; nullptr when none.
    static Camera* main();
    static Camera* main(const Engine& engine);

    std::string_view typeName() const override { return "Camera"; }
    void load(const nlohmann::json& settings) override;

    // Vertical field of view in degrees, on the reference screen.
    float fieldOfView() const { return fov_; }
    void setFieldOfView(float degrees) { fov_ = degrees; }
    float nearClipPlane() const { return near_; }
    void setNearClipPlane(float d) { near_ = d; }
    float farClipPlane() const { return far_; }
    void setFarClipPlane(float d) { far_ = d; }
    // Width over height of the reference screen's view.
    float aspect() const { return Canvas::kWidth / Canvas::kHeight; }
    // How much taller the screen's view is than the reference screen's (1 there).
    static float heightScale() { return Canvas::height() / Canvas::kHeight; }

    ClearFlags clearFlags() const { return clearFlags_; }
    void setClearFlags(ClearFlags f) { clearFlags_ = f; }
    Color backgroundColor() const { return background_; }
    void setBackgroundColor(Color c) { background_ = c; }
    const Fog& fog() const { return fog_; }
    void setFog(const Fog& f) { fog_ = f; }
    void setFogEnabled(bool on) { fog_.enabled = on; }

    // A world point in the camera's own frame: x right, y up, z along the view.
    Vec3 worldToCameraPoint(Vec3 world) const;
    // x, y in canvas units and z = depth along the view. z <= 0 means the point
    // is behind the camera (x and y are then mirrored and of no use for drawing).
    Vec3 worldToScreenPoint(Vec3 world) const;
    // The ray from the near plane through a canvas point, into the scene.
    Ray screenPointToRay(Vec2 screen) const;

private:
    float fov_ = 60;
    float near_ = 0.3f;
    float far_ = 1000;
    ClearFlags clearFlags_ = ClearFlags::Sky;
    Color background_{0.19f, 0.3f, 0.47f, 1};
    Fog fog_;
};

}  // namespace eng
