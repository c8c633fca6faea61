/*
 * Builds tweens and hands them to a manager to run. The factories that take a target wrap the end
 * value in a TweenPiece and pass it to make(), which creates the Tween in the target's own engine
 * and returns a handle to it. A sequence has no target, so it goes to the current engine's
 * manager.
 */
#include "engine/tween/Tweens.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenMove.h"
#include "engine/tween/TweenScale.h"

#include <memory>

namespace eng {

namespace {

// Owns the piece, so with a null target the piece is destroyed here and the caller gets an empty
// handle.
TweenRef make(GameObject* target, float duration, std::unique_ptr<TweenPiece> piece) {
    if (!target) return {};
    TweenManager& manager = target->engine().tweens();
    return TweenRef(manager.add(std::make_unique<Tween>(manager, target, duration, std::move(piece))));
}

}  // namespace

TweenRef Tweens::moveLocal(GameObject* target, Vec3 to, float duration) {
    return make(target, duration, std::make_unique<TweenMove>(to, MoveAxes::All));
}

TweenRef Tweens::moveLocalX(GameObject* target, float to, float duration) {
    // The zeros are never applied, since MoveAxes::X takes only x from this vector.
    return make(target, duration, std::make_unique<TweenMove>(Vec3{to, 0, 0}, MoveAxes::X));
}

TweenRef Tweens::moveLocalY(GameObject* target, float to, float duration) {
    return make(target, duration, std::make_unique<TweenMove>(Vec3{0, to, 0}, MoveAxes::Y));
}

TweenRef Tweens::moveLocalZ(GameObject* target, float to, float duration) {
    return make(target, duration, std::make_unique<TweenMove>(Vec3{0, 0, to}, MoveAxes::Z));
}

TweenRef Tweens::rotateLocal(GameObject* target, Vec3 euler, float duration, RotateMode mode) {
    return make(target, duration, std::make_unique<TweenRotate>(euler, mode));
}

TweenRef Tweens::scaleLocal(GameObject* target, Vec3 to, float duration) {
    return make(target, duration, std::make_unique<TweenScale>(to));
}

TweenRef Tweens::scaleLocal(GameObject* target, float to, float duration) {
    return scaleLocal(target, Vec3{to, to, to}, duration);
}

TweenRef Tweens::path(GameObject* target, std::span<const Vec3> points, float duration, const PathOptions& options) {
    // TweenPath copies the points, so the caller's span need only last for this call.
    return make(target, duration, std::make_unique<TweenPath>(points, options));
}

TweenRef Tweens::shakePosition(GameObject* target, float duration, const ShakeOptions& options) {
    // Checked ahead of make(), because the random generator is fetched through the target first.
    if (!target) return {};
    auto piece = std::make_unique<TweenShake>(duration, options, target->engine().random());
    // An even progress keeps the shakes evenly spaced in time.
    return make(target, duration, std::move(piece)).setEase(Ease::Linear);
}

TweenSequence Tweens::sequence() {
    TweenManager& manager = Engine::current().tweens();
    return TweenSequence(manager.add(std::make_unique<Tween>(manager)));
}

}  // namespace eng
