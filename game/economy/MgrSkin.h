#pragma once
#include <vector>

#include "game/core/SingleMono.h"
#include "engine/scene/Object.h"

namespace eng {
class Animator;
}

// The twelve fighter models under "Root/Player": shows the worn skin's and
// hands its controller to the player's fighter.
class MgrSkin : public SingleMono<MgrSkin> {
public:
    static constexpr int kModels = 12;

    std::vector<eng::Weak<eng::Animator>> animators;  // by skin id
    eng::Weak<eng::Animator> curAni;

    void Init(std::function<void()> initComplete) override;
    // Hides the model shown, shows the worn skin's and gives it to the player.
    void ChangeModel();
};
