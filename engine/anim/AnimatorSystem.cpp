#include "engine/anim/AnimatorSystem.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/io/Resources.h"

#include <algorithm>
#include <stdexcept>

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
            if (a->triggersSet_) a->clearTriggers();
        } else {
            gone = true;
        }
    }
    if (gone) std::erase_if(animators_, [](const Weak<Animator>& w) { return !w; });
}

void AnimatorSystem::add(Animator* animator) { animators_.emplace_back(animator); }

std::shared_ptr<const AnimatorController> AnimatorSystem::controller(Resources& resources, std::string_view path) {
    std::shared_ptr<const nlohmann::json> doc = resources.loadJson(path);
    if (!doc) return nullptr;
    // The loader caches documents; a new one (content files swapped) is parsed again.
    auto it = controllers_.find(path);
    if (it != controllers_.end() && it->second.doc == doc) return it->second.controller;
    std::shared_ptr<const AnimatorController> parsed;
    try {
        parsed = AnimatorController::parse(*doc);
    } catch (const std::exception& e) {
        throw std::runtime_error("controller " + std::string(path) + ": " + e.what());
    }
    controllers_.insert_or_assign(std::string(path), Parsed{doc, parsed});
    return parsed;
}

}  // namespace eng
