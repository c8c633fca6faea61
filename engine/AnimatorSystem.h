#pragma once

namespace eng {

// Advances every animator on scaled game time and fires its events.
class AnimatorSystem {
public:
    void update(float /*scaledDt*/) {}
};

}  // namespace eng
