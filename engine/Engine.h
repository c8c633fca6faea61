#pragma once
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Time.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class AnimatorSystem;
class Component;
class GameObject;
class Prefs;
class Resources;
class RoutineScheduler;
class TweenManager;

struct EngineConfig {
    std::string contentDir = "content";
    std::string prefsPath;  // empty: an in-memory store
    uint32_t seed = 1;
};

// Owns the scene, the clock and the frame loop. One engine is current at a
// time; a fresh engine starts from a clean world (game singletons register
// reset hooks that run when the engine goes away).
//
// Frame order of tick(): input snapshot and app events, UI pointer routing,
// main-thread posts, scene loading work, component updates, routines, tweens,
// animators, end-of-frame routines, deferred destruction.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    const EngineConfig& config() const { return config_; }

    void tick(float realDt);

    Time& time() { return time_; }
    Input& input() { return input_; }
    Random& random() { return random_; }
    RoutineScheduler& routines() { return *routines_; }
    TweenManager& tweens() { return *tweens_; }
    AnimatorSystem& animators() { return *animators_; }
    Prefs& prefs();
    Resources& resources();

    // Scene graph.
    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    // Copies `original` with its subtree and components under `parent` (nullptr: a root).
    GameObject* instantiate(const GameObject& original, GameObject* parent = nullptr);
    // Lookup from the roots: "UIRoot/Panel/Top".
    GameObject* find(std::string_view path) const;
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    void markPersistent(GameObject* obj);
    // Destroys every root that is not persistent (a scene change).
    void unloadScene();
    // Deferred to the end of the frame.
    void destroy(GameObject* obj);
    void destroy(Component* c);
    // Frees everything marked for destruction now (the end of a frame does this too).
    void flushDestroyed();

    // Thread-safe: runs `fn` on the main thread during the next tick.
    void post(std::function<void()> fn);

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Sends the quit notification to every component (once).
    void notifyQuit();

    // Runs when this engine is destroyed, after the scene is freed.
    void addResetHook(std::function<void()> fn) { resetHooks_.push_back(std::move(fn)); }
    // The same, once per key: a later call with the same key is ignored.
    void addResetHook(const void* key, std::function<void()> fn);

    // Calls `fn` on every live component, in the order they were added.
    void forEachComponent(const std::function<void(Component&)>& fn);

private:
    friend class GameObject;
    friend class Component;

    void registerComponent(Component* c);
    void unregisterComponent(Component* c);
    void dispatchAppEvents();
    void runPosted();
    void updateComponents();
    std::unique_ptr<GameObject> detach(GameObject* obj);
    void attachRoot(std::unique_ptr<GameObject> obj);

    EngineConfig config_;
    Time time_;
    Input input_;
    Random random_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<AnimatorSystem> animators_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<Resources> resources_;

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> updateList_;
    bool updateListHoles_ = false;
    std::vector<GameObject*> doomedObjects_;
    std::vector<Component*> doomedComponents_;

    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::function<void()>> running_;

    bool quitRequested_ = false;
    bool quitNotified_ = false;
    std::vector<std::function<void()>> resetHooks_;
    std::vector<const void*> resetKeys_;
    Engine* previous_ = nullptr;
};

}  // namespace eng
