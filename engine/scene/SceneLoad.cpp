#include "engine/scene/SceneLoad.h"

#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneBuilder.h"

#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

SceneLoad::SceneLoad(Resources& resources, Engine& engine, std::string name)
    : resources_(resources), engine_(engine), name_(std::move(name)) {}

void SceneLoad::begin(SceneDoc doc) {
    doc_ = std::move(doc);
    builder_ = std::make_unique<SceneBuilder>(resources_, "scenes/" + name_);
    GameObject* holder = nullptr;
    size_t held = 0;
    // A document of this load's own is emptied as it builds, so the scene's
    // objects and its whole text are never held at once; a kept one is shared.
    auto place = [&](auto& entry) {
        if (!holder || held == kRootsPerHolder) {
            holder = engine_.createObject("__loading");
            holder->setActive(false);
            engine_.scene().markPersistent(holder);
            holders_.emplace_back(holder);
            held = 0;
        }
        if constexpr (std::is_const_v<std::remove_reference_t<decltype(entry)>>)
            builder_->add(entry, holder);
        else
            builder_->addSpent(entry, holder);
        ++held;
    };
    if (doc_.own)
        for (auto& entry : doc_.own->at("objects")) place(entry);
    else
        for (auto& entry : doc_.kept->at("objects")) place(entry);
}

SceneLoad::~SceneLoad() = default;

bool SceneLoad::built() const { return builder_ && builder_->finished(); }

float SceneLoad::progress() const {
    if (done_) return 1.0f;
    if (!builder_) return 0.0f;
    size_t total = builder_->total();
    // Exactly 0.9 once built: the share below can round to just under it.
    if (total == 0 || built()) return 0.9f;
    return 0.9f * static_cast<float>(builder_->built()) / static_cast<float>(total);
}

void SceneLoad::advance(size_t budget) {
    if (done_ || !builder_) return;
    // Activation never shares a call with the last build step; it waits for the next advance.
    if (!built()) {
        builder_->step(budget);
    } else if (allowSceneActivation) {
        activate();
    }
}

void SceneLoad::activate() {
    engine_.scene().unloadScene();
    // Move the roots out while they are inactive, then wake them in file order:
    // each component wakes with the whole new tree already in place.
    std::vector<std::pair<Weak<GameObject>, bool>> roots;
    for (const Weak<GameObject>& w : builder_->tops()) {
        GameObject* obj = w.get();
        if (!obj) continue;
        // The active flag is read before the root is switched off, so that a root the file marks
        // inactive is not woken below.
        roots.emplace_back(obj, obj->activeSelf());
        obj->setActive(false);
        obj->setParent(nullptr, false);
    }
    for (const Weak<GameObject>& w : holders_)
        if (GameObject* holder = w.get()) engine_.destroy(holder);
    // Checked again through the weak pointer, since waking an earlier root may have destroyed this
    // one.
    for (auto& [w, active] : roots)
        if (GameObject* obj = w.get(); obj && active) obj->setActive(true);
    done_ = true;
}

}  // namespace eng
