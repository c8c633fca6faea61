#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "game/core/SingleMono.h"
#include "engine/scene/Object.h"

namespace eng {
class Animator;
class GameObject;
}  // namespace eng

// The fan figures around the duel: hidden until won, then all dancing the same dance.
class MgrFans : public SingleMono<MgrFans> {
public:
    static constexpr std::array<std::string_view, 4> dances{"take01", "take02", "take04", "take05"};
    static constexpr std::string_view idle = "idle";

    eng::Weak<eng::GameObject> fansRoot;
    std::vector<eng::Weak<eng::Animator>> fans;      // by fan id
    std::vector<eng::Weak<eng::Animator>> fans_use;  // shown, in the order won
    std::string_view danceStr;

    // Finds "Root/fans" and shows the fans already won.
    void Init(std::function<void()> initComplete) override;
    // Shows figure `id` and starts a new dance.
    void Unlock(int id);
    void FansDance();
    void FansIdel();
};
