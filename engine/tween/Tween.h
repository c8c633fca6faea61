#pragma once
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCallback.h"
#include "engine/scene/Object.h"

#include <memory>
#include <utility>
#include <vector>

namespace eng {

class GameObject;
class TweenManager;
class TweenPiece;

// One running tween: a piece that drives its target's transform over a
// duration, or a sequence of other tweens, callbacks and pauses laid out on a
// timeline. Game code holds a TweenRef or TweenSequence, never this.
//
// Time runs in the manager's tween phase. The delay comes first; start values
// are taken when it ends. A tween whose target is destroyed is killed (kill
// callback) in the next tween phase, delay or not, without touching it again;
// so is a sequence with a part still to play whose target is destroyed.
// Killed tweens are freed in the tween phase.
class Tween final : public Object {
public:
    // A tween of `piece` on `target` over `duration` seconds.
    Tween(TweenManager& manager, GameObject* target, float duration, std::unique_ptr<TweenPiece> piece);
    // An empty sequence.
    explicit Tween(TweenManager& manager);
    ~Tween() override;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    TweenManager& manager() const { return *manager_; }
    bool isSequence() const { return !piece_; }
    bool killed() const { return killed_; }
    bool complete() const { return complete_; }
    // True once time has moved for it; a sequence takes only tweens that are not.
    bool touched() const { return position_ > 0 || started_; }
    bool nested() const { return nested_; }
    bool unscaled() const { return unscaled_; }
    // Playing time, delay left out (a sequence: up to the end of its last part).
    float playLength() const;
    // Delay plus playing time.
    float length() const { return delay_ + playLength(); }

    void setEase(Ease e) { ease_ = e; }
    void setDelay(float seconds) { delay_ = seconds < 0 ? 0 : seconds; }
    void setUnscaled(bool on) { unscaled_ = on; }
    void setAutoKill(bool on) { autoKill_ = on; }
    void setOnComplete(TweenCallback fn) { onComplete_ = std::move(fn); }
    void setOnKill(TweenCallback fn) { onKill_ = std::move(fn); }

    // Top level: moves time on by dt, killing the tween if its target is gone.
    void advance(float dt);
    // Stops for good and runs the kill callback (also of nested tweens); with
    // `complete`, first plays to the end, complete callbacks included.
    void kill(bool complete);

    // Sequences: adds a nested tween, a callback or a pause starting at `at`
    // seconds; parts stay ordered by start.
    void addPart(float at, std::unique_ptr<Tween> tween);
    void addCallback(float at, TweenCallback fn);
    void addPause(float at, float seconds);
    // Start of the part added last (0 when empty).
    float lastPartStart() const { return lastStart_; }

private:
    struct Part {
        float at = 0;
        std::unique_ptr<Tween> tween;
        TweenCallback callback;
        bool fired = false;
    };

    // Moves the play head to `time` seconds from the start (delay included).
    // False when the target (or a nested tween's target) is gone.
    bool goTo(float time);
    bool playParts(float local);
    bool targetLost() const;
    bool targetsAlive() const;
    void finish();
    void insert(std::unique_ptr<Part> part);

    TweenManager* manager_;
    Weak<GameObject> target_;
    bool hasTarget_ = false;
    std::unique_ptr<TweenPiece> piece_;
    float duration_ = 0;
    float delay_ = 0;
    float position_ = 0;
    Ease ease_ = Ease::OutQuad;
    bool unscaled_ = false;
    bool autoKill_ = true;
    bool nested_ = false;
    bool started_ = false;
    bool complete_ = false;
    bool killed_ = false;
    TweenCallback onComplete_;
    TweenCallback onKill_;
    std::vector<std::unique_ptr<Part>> parts_;  // boxed: a callback may add parts while they are walked
    float lastStart_ = 0;
    float pauseEnd_ = 0;
};

}  // namespace eng
