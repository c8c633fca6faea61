#pragma once

namespace eng {

// Runs every live tween, on scaled or unscaled time.
class TweenManager {
public:
    void update(float /*scaledDt*/, float /*unscaledDt*/) {}
};

}  // namespace eng
