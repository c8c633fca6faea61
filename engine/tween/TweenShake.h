#pragma once
#include "engine/tween/TweenPiece.h"
#include "engine/memory/BlockAllocator.h"
#include "engine/math/Vec3.h"

namespace eng {

class Random;

// The defaults are the usual camera shake; set other fields by name.
struct ShakeOptions {
    float strength = 1;     // largest offset, in local units
    int vibrato = 10;       // shakes per second
    float randomness = 90;  // degrees a shake may turn away from straight back
    bool snapping = false;  // round the position to whole units
    bool fadeOut = true;    // shakes shrink toward the end
};

// Shakes the local position about where it is at the start and ends there.
// The shakes are drawn from the engine's generator when the tween is made.
class TweenShake final : public TweenPiece {
public:
    TweenShake(float duration, const ShakeOptions& options, Random& random);
    void begin(Transform& target) override;
    void apply(Transform& target, float t) override;

private:
    ShakeOptions options_;
    Vec3 origin_{};
    BlockVector<Vec3> knots_;  // offsets from the origin, zero at both ends
};

}  // namespace eng
