#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace eng {

class Tween;

// Runs every top-level tween in the engine's tween phase, each on scaled or
// unscaled time. A tween made before the phase (in a component update, a
// routine) first moves in that same frame's phase; one made during the phase
// (in a tween callback) first moves in the next frame's. Tweens run in the
// order they were made. Steady running allocates nothing.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Takes ownership of a new top-level tween.
    Tween* add(std::unique_ptr<Tween> tween);
    // Removes a top-level tween from the run list so that a sequence can own
    // it; nullptr when it is not one of ours.
    std::unique_ptr<Tween> take(Tween* tween);
    // The tween phase; frees tweens killed since the last one.
    void update(float scaledDt, float unscaledDt);
    // Top-level tweens (sequences count once) not yet killed.
    size_t count() const;

private:
    std::vector<std::unique_ptr<Tween>> tweens_;  // null where one was taken or freed mid-phase
    bool holes_ = false;
};

}  // namespace eng
