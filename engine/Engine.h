#pragma once
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/util/InplaceCallback.h"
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
class AudioDevice;
class Component;
class GameObject;
class Haptics;
class NullAudioDevice;
class Prefs;
class Resources;
class RoutineScheduler;
class Scene;
class TweenManager;

// One address per type: the key of a single, cheaper to compare than a type_info.
template <class T>
struct TypeKey {
    static constexpr char key = 0;
};
template <class T>
constexpr const void* typeKey() {
    return &TypeKey<T>::key;
}

// A small number per type, handed out on first use: the index of a single among the engine's.
size_t nextTypeSlot();
template <class T>
size_t typeSlot() {
    static const size_t slot = nextTypeSlot();
    return slot;
}

struct EngineConfig {
    std::string contentDir = "content";
    std::string prefsPath;  // empty: an in-memory store
    uint32_t seed = 1;
    // The advertising library's thread work runs on the main thread, at the same point of the
    // frame (as in a build without threads): for front ends that play faster than time passes,
    // where each hand-over to the thread and back costs more than the work.
    bool adsWorkOnMainThread = false;
};

// Owns the scene, the clocks, the services and the frame loop. One engine is
// current at a time; a fresh engine starts from a clean world (what the game
// keeps for one run lives in the engine's singles and goes with it).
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
    Haptics& haptics() { return *haptics_; }
    // The installed sound device, or this engine's NullAudioDevice when none is.
    AudioDevice& audioDevice();
    NullAudioDevice& nullAudioDevice() { return *nullAudio_; }
    // nullptr: back to the null device. The caller keeps ownership; the device
    // must outlive the engine or be uninstalled first.
    void setAudioDevice(AudioDevice* device) { audioDevice_ = device; }

    Scene& scene() { return *scene_; }
    const Scene& scene() const { return *scene_; }
    // The scene calls the game makes everywhere, forwarded to scene().
    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    GameObject* instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject* find(std::string_view path) const;
    GameObject* findShown(std::string_view path) const;
    void destroy(GameObject* obj);
    void destroy(Component* c);

    // The one object of type T for this engine: `make` runs on first use and
    // returns a new T, which the engine owns from then on. Singles are freed with
    // the engine, after the scene, newest first.
    template <class T, class Make>
    T& single(Make make);
    // The single of type T if it has been made, without making it.
    template <class T>
    T* findSingle() const {
        const size_t slot = typeSlot<T>();
        return slot < bySlot_.size() ? static_cast<T*>(bySlot_[slot]) : nullptr;
    }

    // Thread-safe: runs `fn` on the main thread during the next tick.
    void post(InplaceCallback fn);

    // The engine's count of transform changes (see Transform::changeCount): one engine's
    // objects change on one thread at a time, so a plain count will do.
    uint64_t nextTransformChange() { return ++transformChanges_; }
    uint64_t transformChanges() const { return transformChanges_; }

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Sends the quit notification to every component (once).
    void notifyQuit();

    // Runs when this engine is destroyed, after the scene and the singles are freed.
    void addResetHook(std::function<void()> fn) { resetHooks_.push_back(std::move(fn)); }
    // The same, once per key: a later call with the same key is ignored.
    void addResetHook(const void* key, std::function<void()> fn);

private:
    struct Single {
        size_t slot;
        std::shared_ptr<void> object;
    };

    void dispatchAppEvents();
    void runPosted();

    EngineConfig config_;
    Time time_;
    Input input_;
    Random random_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<AnimatorSystem> animators_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<Haptics> haptics_;
    std::unique_ptr<NullAudioDevice> nullAudio_;
    AudioDevice* audioDevice_ = nullptr;
    std::unique_ptr<Scene> scene_;
    std::vector<Single> singles_;  // in the order made, freed newest first
    std::vector<void*> bySlot_;    // each made single at its type's slot: looked up many times a frame

    std::mutex postMutex_;
    std::vector<InplaceCallback> posted_;
    std::vector<InplaceCallback> running_;

    bool quitRequested_ = false;
    uint64_t transformChanges_ = 0;
    bool quitNotified_ = false;
    std::vector<std::function<void()>> resetHooks_;
    std::vector<const void*> resetKeys_;
    Engine* previous_ = nullptr;
};

template <class T, class Make>
T& Engine::single(Make make) {
    if (T* t = findSingle<T>()) return *t;
    std::unique_ptr<T> made(make());
    T* raw = made.get();
    const size_t slot = typeSlot<T>();
    singles_.push_back({slot, std::shared_ptr<T>(std::move(made))});
    if (bySlot_.size() <= slot) bySlot_.resize(slot + 1, nullptr);
    bySlot_[slot] = raw;
    return *raw;
}

}  // namespace eng
