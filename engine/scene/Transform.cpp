/*
 * Keeps an object's local pose and works out the world pose on demand by walking up the owners'
 * parents; no world value is stored here. World setters convert into the parent's space and go
 * through the local setters, which stamp the change.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"

#include "engine/Engine.h"

#include <cmath>

namespace eng {

// The owner is being made: its engine is already set.
Transform::Transform(GameObject* owner) : owner_(owner), changedAt_(owner->engine().nextTransformChange()) {}

void Transform::changed() { changedAt_ = owner_->engine().nextTransformChange(); }

uint64_t Transform::changeCount() const { return owner_->engine().transformChanges(); }

void Transform::setLocalRotation(Quat q) {
    rot_ = q;
    changed();
}

// A change is stamped only on the transform it was made on, so the whole chain is checked.
// Example: for a value worked out at count 7, a grandparent stamped 8 makes this false.
bool Transform::unchangedSince(uint64_t count) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t->changedAt_ > count) return false;
    return true;
}

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

void Transform::setLocalPosition(Vec3 p) {
    pos_ = p;
    changed();
    owner_->touchUi();
}

void Transform::setLocalScale(Vec3 s) {
    scale_ = s;
    changed();
    owner_->touchUi();
}

Mat4 Transform::worldMatrix() const {
    Mat4 m = localMatrix();
    for (Transform* p = parent(); p; p = p->parent()) m = p->localMatrix() * m;
    return m;
}

// pos_ is already in the parent's space, so this object's own rotation and scale play no part.
Vec3 Transform::position() const {
    Transform* p = parent();
    return p ? p->worldMatrix().transformPoint(pos_) : pos_;
}

void Transform::setPosition(Vec3 world) {
    Transform* p = parent();
    setLocalPosition(p ? p->worldMatrix().inverse().transformPoint(world) : world);
}

Quat Transform::rotation() const {
    Quat q = rot_;
    for (Transform* p = parent(); p; p = p->parent()) q = p->rot_ * q;
    return q;
}

void Transform::setRotation(Quat world) {
    Transform* p = parent();
    // The conjugate undoes the parent's rotation, which holds for unit quaternions.
    setLocalRotation(p ? p->rotation().conjugate() * world : world);
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    Vec3 f = (target - position()).normalized();
    if (f.length() < 1e-6f) return;
    Vec3 r = worldUp.cross(f).normalized();
    // Up and forward are parallel, so their cross product gives no right axis. Looking straight up
    // with the default worldUp, this makes u (0, 0, -1).
    if (r.length() < 1e-6f) r = {1, 0, 0};
    Vec3 u = f.cross(r);
    // Rotation matrix with columns r, u, f to quaternion.
    float m00 = r.x, m11 = u.y, m22 = f.z;
    float tr = m00 + m11 + m22;
    Quat q;
    // Each branch divides by four times a component that is large in its case, which keeps s away
    // from zero. Facing (0, 0, -1) gives a trace of -1 and m11 = 1, so the third branch runs with
    // s = 4 and yields (0, 1, 0, 0).
    if (tr > 0) {
        float s = std::sqrt(tr + 1.0f) * 2;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    setRotation(q);
}

}  // namespace eng
