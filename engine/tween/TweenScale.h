#pragma once
#include "engine/tween/TweenPiece.h"
#include "engine/math/Vec3.h"

namespace eng {

// Scales the local scale from what it is at the start to `to`.
class TweenScale final : public TweenPiece {
public:
    explicit TweenScale(Vec3 to) : to_(to) {}
    void begin(Transform& target) override;
    void apply(Transform& target, float t) override;

private:
    Vec3 from_{};
    Vec3 to_;
};

}  // namespace eng
