#pragma once

namespace eng {

class Transform;

// The part of a tween that changes its target: begin() takes the start value
// when the tween starts (after its delay), apply() sets the value for eased
// progress t (0 at the start, 1 at the end; Back and Elastic go past either end).
class TweenPiece {
public:
    virtual ~TweenPiece() = default;
    virtual void begin(Transform& target) = 0;
    virtual void apply(Transform& target, float t) = 0;
};

}  // namespace eng
