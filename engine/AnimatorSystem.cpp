#include "engine/AnimatorSystem.h"

#include "engine/Animator.h"
#include "engine/AnimatorController.h"

#include <algorithm>

namespace eng {

AnimatorSystem::AnimatorSystem() = default;
AnimatorSystem::~AnimatorSystem() = default;

void AnimatorSystem::update(float scaledDt) {
    // Animators that wake during this pass (from an event handler) start next frame.
    const size_t count = animators_.size();
    for (size_t i = 0; i < count; ++i) {
        Animator* a = animators_[i].get();
        if (!a || a->destroying() || !a->isActiveAndEnabled()) continue;
        a->advance(scaledDt);
    }
    // Triggers live for one frame: whatever fired nothing is dropped here.
    bool gone = false;
    for (auto& w : animators_) {
        if (Animator* a = w.get()) {
            a->clearTriggers();
        } else {
            gone = true;
        }
    }
    if (gone) std::erase_if(animators_, [](const Weak<Animator>& w) { return !w; });
}

void AnimatorSystem::add(Animator* animator) { animators_.emplace_back(animator); }

std::shared_ptr<const AnimatorController> AnimatorSystem::controller(const std::string& path) {
    if (auto it = controllers_.find(path); it != controllers_.end()) return it->second;
    auto loaded = AnimatorController::loadFile(path);
    controllers_.emplace(path, loaded);
    return loaded;
}

}  // namespace eng
