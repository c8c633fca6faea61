#pragma once
#include "engine/tween/Ease.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"


namespace eng {

// A handle to a tween, made by the Tweens functions. Setters chain and do
// nothing once the tween is gone, so a handle may be kept and used freely.
// Set options right after making the tween, before it first moves.
class TweenRef {
public:
    TweenRef() = default;
    explicit TweenRef(Tween* tween) : tween_(tween) {}

    // True until the tween is killed (kill(), completing with auto-kill, or losing its target).
    bool valid() const { return live() != nullptr; }
    // True once the tween has played to its end.
    bool isComplete() const;

    // Curve of the progress (default OutQuad; shakes Linear; sequences always run linearly).
    TweenRef& setEase(Ease ease);
    // Seconds before it starts; start values are taken when the delay ends.
    TweenRef& setDelay(float seconds);
    // Runs on real time, ignoring the time scale (inside a sequence, the sequence's clock rules).
    TweenRef& setUnscaled(bool on = true);
    // Whether completing also kills it (default true); one kept stays at its end until killed.
    TweenRef& setAutoKill(bool on);
    // Runs when it plays to its end.
    TweenRef& onComplete(TweenCallback fn);
    // Runs when it is killed, which includes completing with auto-kill and losing its target.
    TweenRef& onKill(TweenCallback fn);
    // Kills it now; with `complete`, it first jumps to its end and runs the complete callback.
    void kill(bool complete = false);

    // The tween while it is alive and not killed.
    Tween* live() const;

private:
    Weak<Tween> tween_;
};

}  // namespace eng
