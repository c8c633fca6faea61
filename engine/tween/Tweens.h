#pragma once
#include "engine/tween/TweenPath.h"
#include "engine/tween/TweenRef.h"
#include "engine/tween/TweenRotate.h"
#include "engine/tween/TweenSequence.h"
#include "engine/tween/TweenShake.h"
#include "engine/math/Vec3.h"

#include <initializer_list>
#include <span>

namespace eng {

class GameObject;

// Makes tweens on a scene object's transform, run by the target's engine from
// its coming tween phase on, with out-quad easing on scaled time and
// auto-kill; chain setters on the returned handle:
//   Tweens::moveLocal(obj, {0, 1, 0}, 0.5f).setEase(Ease::OutQuad).setDelay(0.2f).onComplete(done);
// A null target gives an empty handle.
class Tweens {
public:
    // Moves the local position to `to`.
    static TweenRef moveLocal(GameObject* target, Vec3 to, float duration);
    // Moves one component of the local position to `to`.
    static TweenRef moveLocalX(GameObject* target, float to, float duration);
    static TweenRef moveLocalY(GameObject* target, float to, float duration);
    static TweenRef moveLocalZ(GameObject* target, float to, float duration);
    // Turns the local rotation to the Euler angles `euler` (degrees).
    static TweenRef rotateLocal(GameObject* target, Vec3 euler, float duration,
                                RotateMode mode = RotateMode::Shortest);
    // Scales the local scale to `to` (the float form scales all three axes alike).
    static TweenRef scaleLocal(GameObject* target, Vec3 to, float duration);
    static TweenRef scaleLocal(GameObject* target, float to, float duration);
    // Moves from the current position through `points`.
    static TweenRef path(GameObject* target, std::span<const Vec3> points, float duration,
                         const PathOptions& options = {});
    static TweenRef path(GameObject* target, std::initializer_list<Vec3> points, float duration,
                         const PathOptions& options = {}) {
        return path(target, std::span<const Vec3>(points.begin(), points.size()), duration, options);
    }
    // Shakes the local position and returns it to where it started; eased linearly.
    static TweenRef shakePosition(GameObject* target, float duration, const ShakeOptions& options = {});
    // An empty sequence in the current engine.
    static TweenSequence sequence();
};

}  // namespace eng
