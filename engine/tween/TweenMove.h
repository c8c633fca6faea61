#pragma once
#include "engine/tween/TweenPiece.h"
#include "engine/math/Vec3.h"

namespace eng {

// Which local position components a move drives; the others stay free for other tweens.
enum class MoveAxes { All, X, Y, Z };

// Moves the local position from where it is at the start to `to`.
class TweenMove final : public TweenPiece {
public:
    TweenMove(Vec3 to, MoveAxes axes) : to_(to), axes_(axes) {}
    void begin(Transform& target) override;
    void apply(Transform& target, float t) override;

private:
    Vec3 from_{};
    Vec3 to_;
    MoveAxes axes_;
};

}  // namespace eng
