#pragma once

namespace eng {

// Easing curves: each maps progress t in [0, 1] to eased progress, 0 at 0 and
// 1 at 1 (Back and Elastic overshoot in between). Tweens default to OutQuad.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Eased progress for t; t is clamped to [0, 1].
float easeValue(Ease ease, float t);

}  // namespace eng
