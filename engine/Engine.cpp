/*
 * Drives one frame of the game through tick(), which moves the clock and input first so that every
 * later step works from the same frame's values. Work from other threads enters through a locked
 * queue that tick() drains. The current engine is a global that each new engine takes over and
 * hands back on destruction, so overlapping engines must be destroyed newest first. The store and
 * resources are built on first request, the other services in the constructor.
 */
#include "engine/Engine.h"

#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/Haptics.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/Log.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <stdexcept>

namespace eng {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      random_(config_.seed),
      routines_(std::make_unique<RoutineScheduler>()),
      tweens_(std::make_unique<TweenManager>()),
      animators_(std::make_unique<AnimatorSystem>()),
      haptics_(std::make_unique<Haptics>()),
      nullAudio_(std::make_unique<NullAudioDevice>()),
      scene_(std::make_unique<Scene>(*this)),
      previous_(g_current) {
    // Set only once the members are built: until then current() still gives the previous engine,
    // or throws if there was none.
    g_current = this;
}

// This engine stays current until the last line, so code run by the teardown can still reach it
// through current().
Engine::~Engine() {
    scene_->clear();
    prefs_.reset();
    resources_.reset();
    while (!singles_.empty()) singles_.pop_back();
    // Hooks run in the order they were added, unlike the singles. A hook must not add another, as
    // that could reallocate the list being walked.
    for (auto& hook : resetHooks_) hook();
    g_current = previous_;
}

Engine& Engine::current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}

bool Engine::exists() { return g_current != nullptr; }

// Keyed and unkeyed hooks share one list; the key only decides whether the function is added, so
// the first one given for a key stays.
void Engine::addResetHook(const void* key, std::function<void()> fn) {
    if (std::find(resetKeys_.begin(), resetKeys_.end(), key) != resetKeys_.end()) return;
    resetKeys_.push_back(key);
    resetHooks_.push_back(std::move(fn));
}

void* Engine::singleGet(const void* key) const {
    for (const Single& s : singles_)
        if (s.key == key) return s.object.get();
    return nullptr;
}

AudioDevice& Engine::audioDevice() {
    if (audioDevice_) return *audioDevice_;
    return *nullAudio_;
}

Prefs& Engine::prefs() {
    if (!prefs_) prefs_ = std::make_unique<Prefs>(config_.prefsPath, Prefs::Access::Exclusive);
    return *prefs_;
}

Resources& Engine::resources() {
    if (!resources_) resources_ = std::make_unique<Resources>(*this, config_.contentDir);
    return *resources_;
}

void Engine::tick(float realDt) {
    time_.advance(realDt);
    input_.snapshot();
    dispatchAppEvents();
    EventSystem::dispatchFrame(*this);  // UI takes the pointer before any update
    runPosted();
    // Tested directly, since calling resources() here would create them in an engine that has not
    // used any.
    if (resources_) resources_->update();
    scene_->updateComponents();
    routines_->update();
    tweens_->update(time_.deltaTime(), time_.unscaledDeltaTime());
    animators_->update(time_.deltaTime(), time_.unscaledDeltaTime());
    routines_->endOfFrame();
    scene_->flushDestroyed();
}

void Engine::dispatchAppEvents() {
    Scene& scene = *scene_;
    for (AppEvent e : input_.appEvents()) {
        switch (e) {
            case AppEvent::Focus: scene.forEachComponent([](Component& c) { c.onApplicationFocus(true); }); break;
            case AppEvent::Blur: scene.forEachComponent([](Component& c) { c.onApplicationFocus(false); }); break;
            case AppEvent::Pause: scene.forEachComponent([](Component& c) { c.onApplicationPause(true); }); break;
            case AppEvent::Resume: scene.forEachComponent([](Component& c) { c.onApplicationPause(false); }); break;
            // Only raises the flag: the rest of the tick still runs, and components hear of the
            // quit through notifyQuit().
            case AppEvent::Quit: requestQuit(); break;
        }
    }
}

void Engine::post(InplaceCallback fn) {
    std::lock_guard lock(postMutex_);
    posted_.push_back(std::move(fn));
}

// The callbacks run with the mutex released, so one may call post() without deadlock; what it
// posts lands in posted_ and waits for the next tick. Swapping also lets the two vectors reuse
// their storage.
void Engine::runPosted() {
    {
        std::lock_guard lock(postMutex_);
        running_.swap(posted_);
    }
    for (auto& fn : running_) fn();
    running_.clear();
}

void Engine::notifyQuit() {
    if (quitNotified_) return;
    // Set before the loop so that a handler calling notifyQuit() again returns at once.
    quitNotified_ = true;
    scene_->forEachComponent([](Component& c) { c.onApplicationQuit(); });
}

GameObject* Engine::createObject(std::string name, GameObject* parent) {
    return scene_->createObject(std::move(name), parent);
}

GameObject* Engine::instantiate(const GameObject& original, GameObject* parent) {
    return scene_->instantiate(original, parent);
}

GameObject* Engine::find(std::string_view path) const { return scene_->find(path); }
GameObject* Engine::findShown(std::string_view path) const { return scene_->findShown(path); }

void Engine::destroy(GameObject* obj) { scene_->destroy(obj); }

void Engine::destroy(Component* c) { scene_->destroy(c); }

}  // namespace eng
