#pragma once
#include "engine/scene/Object.h"

#include <functional>
#include <string>

namespace eng {
class Engine;
class GameObject;
class Text;
}  // namespace eng

namespace eng::platform {

// The full-screen advertisement the stand-in shows: a canvas "AdOverlay" above
// the game's with a backdrop that takes every press, the ad itself (a click on
// it counts as a click on the ad), a countdown and a close button. Main thread only.
class AdOverlay {
public:
    explicit AdOverlay(Engine& engine);
    ~AdOverlay();
    AdOverlay(const AdOverlay&) = delete;
    AdOverlay& operator=(const AdOverlay&) = delete;

    // `onClose` runs when the close button is clicked, `onClick` when the ad itself is.
    void open(bool rewarded, std::function<void()> onClose, std::function<void()> onClick);
    // Rewrites the countdown only when the number changes.
    void setCountdown(int seconds);
    void close();
    bool isOpen() const { return static_cast<bool>(root_); }
    GameObject* root() const { return root_.get(); }

private:
    Engine& engine_;
    Weak<GameObject> root_;
    Weak<Text> countdown_;
    int seconds_ = -1;
};

}  // namespace eng::platform
