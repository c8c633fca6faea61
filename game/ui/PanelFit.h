#pragma once
#include "engine/math/Vec2.h"
#include "engine/scene/Object.h"

namespace eng {
class GameObject;
}

// A popup's panel fitted to what it shows. When some of its buttons are hidden
// (the tutorial offers one guide button in place of three), the panel ends as
// far below its last shown widget as the full panel does below its last
// widget, and stays centred where it was; with everything shown it is as built.
class PanelFit {
public:
    // Fits `panel` (the framed box with its "face" first) to its shown children.
    void fit(eng::GameObject* panel);

private:
    eng::Weak<eng::GameObject> panel_;
    eng::Vec2 size_, at_, edge_;  // the panel as built, and how much larger than its face
    float margin_ = 0;     // below its lowest widget, as built
};
