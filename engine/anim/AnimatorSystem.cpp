/*
 * Steps the enabled animators once a frame in the order they woke, clears triggers afterwards, and
 * caches parsed controllers by content path. The list stays sorted by the number add() hands out,
 * so an animator must have that number before it is enabled. A change counter tells the update
 * loop when an event handler has altered the list under it.
 */
#include "engine/anim/AnimatorSystem.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/io/Resources.h"

#include <algorithm>
#include <stdexcept>

namespace eng {

AnimatorSystem::AnimatorSystem() = default;
AnimatorSystem::~AnimatorSystem() = default;

void AnimatorSystem::update(float scaledDt, float unscaledDt) {
    // Animators that wake during this pass (from an event handler) start next frame.
    const uint64_t woken = woken_;
    bool gone = false;
    size_t i = 0;
    while (i < enabled_.size() && enabled_[i].order < woken) {
        // Copied out because advance may run handlers that insert or erase entries, after which
        // index i can mean another animator.
        const uint64_t order = enabled_[i].order;
        Animator* a = enabled_[i].animator.get();
        gone = gone || !a;
        if (a && !a->destroying() && a->isActiveAndEnabled()) {
            const uint64_t changes = changes_;
            a->advance(a->unscaledTime_ ? unscaledDt : scaledDt);
            // A handler switched animators on or off: go on after this one, wherever it is now.
            if (changes_ != changes) {
                // With orders 3, 5 and 8, if 5 disables 3 the list becomes 5, 8; searching from 6
                // finds 8 at index 1, where ++i would step to 2 and miss it.
                i = firstFrom(order + 1);
                continue;
            }
        }
        ++i;
    }
    if (gone) std::erase_if(enabled_, [](const Enabled& e) { return !e.animator; });
    // Triggers live for one frame: whatever fired nothing is dropped here.
    for (size_t t = 0; t < triggered_.size(); ++t)
        if (Animator* a = triggered_[t].get()) a->clearTriggers();
    triggered_.clear();
}

uint64_t AnimatorSystem::add() { return woken_++; }

void AnimatorSystem::enable(Animator* animator) {
    size_t at = firstFrom(animator->order_);
    if (at < enabled_.size() && enabled_[at].order == animator->order_) return;
    enabled_.insert(enabled_.begin() + static_cast<std::ptrdiff_t>(at), Enabled{animator->order_, animator});
    ++changes_;
}

void AnimatorSystem::disable(const Animator* animator) {
    size_t at = firstFrom(animator->order_);
    if (at == enabled_.size() || enabled_[at].order != animator->order_) return;
    enabled_.erase(enabled_.begin() + static_cast<std::ptrdiff_t>(at));
    ++changes_;
}

void AnimatorSystem::noteTriggers(Animator* animator) { triggered_.emplace_back(animator); }

size_t AnimatorSystem::firstFrom(uint64_t order) const {
    auto it = std::lower_bound(enabled_.begin(), enabled_.end(), order,
                               [](const Enabled& e, uint64_t o) { return e.order < o; });
    return static_cast<size_t>(it - enabled_.begin());
}

std::shared_ptr<const AnimatorController> AnimatorSystem::controller(Resources& resources, std::string_view path) {
    std::shared_ptr<const nlohmann::json> doc = resources.loadJson(path);
    if (!doc) return nullptr;
    // The loader caches documents; a new one (content files swapped) is parsed again.
    auto it = controllers_.find(path);
    // Parsed holds on to its document, so that address cannot be reused by a new one and equal
    // pointers mean the same document.
    if (it != controllers_.end() && it->second.doc == doc) return it->second.controller;
    std::shared_ptr<const AnimatorController> parsed;
    try {
        parsed = AnimatorController::parse(*doc);
    } catch (const std::exception& e) {
        throw std::runtime_error("controller " + std::string(path) + ": " + e.what());
    }
    // Reached only after a successful parse, so a failed one leaves any earlier entry in place and
    // the next call tries again.
    controllers_.insert_or_assign(std::string(path), Parsed{doc, parsed});
    return parsed;
}

}  // namespace eng
