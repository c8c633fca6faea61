#include "engine/tween/TweenManager.h"

#include "engine/tween/Tween.h"

#include <algorithm>

namespace eng {

TweenManager::TweenManager() = default;

// Tweens go without callbacks: their targets may already be gone.
TweenManager::~TweenManager() = default;

Tween* TweenManager::add(std::unique_ptr<Tween> tween) {
    Tween* raw = tween.get();
    tweens_.push_back(std::move(tween));
    return raw;
}

std::unique_ptr<Tween> TweenManager::take(Tween* tween) {
    for (auto& slot : tweens_) {
        if (slot.get() != tween) continue;
        holes_ = true;
        return std::move(slot);
    }
    return nullptr;
}

void TweenManager::update(float scaledDt, float unscaledDt) {
    // Only those present at the start: tweens made by callbacks wait a frame.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        Tween* t = tweens_[i].get();
        if (!t) continue;
        t->advance(t->unscaled() ? unscaledDt : scaledDt);
        if (t->killed() && tweens_[i].get() == t) {
            tweens_[i].reset();
            holes_ = true;
        }
    }
    if (holes_) {
        std::erase(tweens_, nullptr);
        holes_ = false;
    }
}

size_t TweenManager::count() const {
    return static_cast<size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t && !t->killed(); }));
}

}  // namespace eng
