#include "engine/platform/AdOverlay.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace eng::platform {

AdOverlay::AdOverlay(Engine& engine) : engine_(engine) {}

AdOverlay::~AdOverlay() { close(); }

void AdOverlay::open(bool rewarded, std::function<void()> onClose, std::function<void()> onClick) {
    close();
    GameObject* root = engine_.createObject("AdOverlay");
    // An ad outlives a scene change under it.
    engine_.markPersistent(root);
    engine_.createObject("Backdrop", root);
    engine_.createObject(rewarded ? "Rewarded" : "Interstitial", root);
    engine_.createObject("Countdown", root);
    engine_.createObject("Close", root);
    (void)onClose;
    (void)onClick;
    root_ = root;
    seconds_ = -1;
    text_.clear();
}

void AdOverlay::setCountdown(int seconds) {
    if (seconds == seconds_ || !root_) return;
    seconds_ = seconds;
    text_ = std::to_string(seconds);
}

void AdOverlay::close() {
    if (GameObject* root = root_.get()) engine_.destroy(root);
    root_ = nullptr;
}

}  // namespace eng::platform
