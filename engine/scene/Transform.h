#pragma once
#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

#include <cstdint>

namespace eng {

class GameObject;

// Local pose of a scene object; the world pose follows the parent chain.
class Transform {
public:
    explicit Transform(GameObject* owner);

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const;

    Vec3 localPosition() const { return pos_; }
    // Position and scale place UI objects, so they tell the UI walks; rotation does not.
    void setLocalPosition(Vec3 p);
    Quat localRotation() const { return rot_; }
    void setLocalRotation(Quat q);
    Vec3 localEulerAngles() const { return rot_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 deg) { setLocalRotation(Quat::euler(deg)); }
    Vec3 localScale() const { return scale_; }
    void setLocalScale(Vec3 s);

    Mat4 localMatrix() const { return Mat4::trs(pos_, rot_, scale_); }
    Mat4 worldMatrix() const;

    Vec3 position() const;
    void setPosition(Vec3 world);
    Quat rotation() const;
    void setRotation(Quat world);

    Vec3 transformPoint(Vec3 local) const { return worldMatrix().transformPoint(local); }
    Vec3 inverseTransformPoint(Vec3 world) const { return worldMatrix().inverse().transformPoint(world); }
    Vec3 forward() const { return rotation().rotate({0, 0, 1}); }
    Vec3 up() const { return rotation().rotate({0, 1, 0}); }
    Vec3 right() const { return rotation().rotate({1, 0, 0}); }

    // Turns the object so that its forward axis points at `target`.
    void lookAt(Vec3 target, Vec3 worldUp = {0, 1, 0});

    // Every change of a local pose (or of a parent) takes the next number of one count
    // shared by the engine's transforms, so whatever was worked out from the world pose
    // can be kept while the count it was worked out at is not passed on the parent chain.
    uint64_t changeCount() const;
    bool unchangedSince(uint64_t count) const;
    // The object was moved under another parent.
    void parentChanged() { changed(); }

private:
    void changed();

    GameObject* owner_;
    Vec3 pos_{};
    Quat rot_{};
    Vec3 scale_{1, 1, 1};
    uint64_t changedAt_;
};

}  // namespace eng
