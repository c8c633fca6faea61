#pragma once
#include "engine/math/Vec3.h"

#include <cmath>
#include <numbers>

namespace eng {

// Unit quaternion. Euler angles are in degrees and apply Z, then X, then Y.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quat identity() { return {}; }

    static Quat axisAngle(Vec3 axis, float degrees) {
        Vec3 a = axis.normalized();
        return turnAbout(a.x, a.y, a.z, degrees);
    }
    // axisAngle about an axis of length 1.
    static Quat turnAbout(float x, float y, float z, float degrees) {
        float h = degrees * std::numbers::pi_v<float> / 360.0f;
        float s = std::sin(h);
        return {x * s, y * s, z * s, std::cos(h)};
    }

    // Turns about y, then x, then z. The axes are unit already: normalising them
    // would change no bit, and the animators pose every bone through here each frame.
    static Quat euler(Vec3 deg) {
        return turnAbout(0, 1, 0, deg.y) * turnAbout(1, 0, 0, deg.x) * turnAbout(0, 0, 1, deg.z);
    }

    constexpr Quat operator*(Quat q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y,
                w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w,
                w * q.w - x * q.x - y * q.y - z * q.z};
    }

    constexpr Quat conjugate() const { return {-x, -y, -z, w}; }

    constexpr Vec3 rotate(Vec3 v) const {
        Vec3 u{x, y, z};
        Vec3 t = u.cross(v) * 2.0f;
        return v + t * w + u.cross(t);
    }

    // Euler angles in degrees, each in [0, 360).
    Vec3 eulerAngles() const;

    static Quat slerp(Quat a, Quat b, float t);

    bool operator==(const Quat&) const = default;
};

inline Vec3 Quat::eulerAngles() const {
    constexpr float rad = 180.0f / std::numbers::pi_v<float>;
    float sinX = 2.0f * (w * x - y * z);
    sinX = std::fmax(-1.0f, std::fmin(1.0f, sinX));
    float ex = std::asin(sinX);
    float ey, ez;
    if (std::fabs(sinX) < 0.9999f) {
        ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    } else {
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0;
    }
    auto wrap = [](float d) {
        d = std::fmod(d, 360.0f);
        if (d < 0) d += 360.0f;
        if (d >= 359.9995f) d = 0;
        return d;
    };
    return {wrap(ex * rad), wrap(ey * rad), wrap(ez * rad)};
}

inline Quat Quat::slerp(Quat a, Quat b, float t) {
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    if (d > 0.9995f) {
        Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        float n = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
        return {r.x / n, r.y / n, r.z / n, r.w / n};
    }
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

}  // namespace eng
