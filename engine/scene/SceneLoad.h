#pragma once
#include "engine/scene/Object.h"

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

class Engine;
class GameObject;
class Resources;
class SceneBuilder;

// A scene being built over several frames. The new objects grow under hidden
// inactive holders while the current scene keeps running; activation then
// unloads the current scene and puts the new roots in its place. Each holder
// takes a bounded number of roots, so moving them all out stays linear.
class SceneLoad {
public:
    ~SceneLoad();
    SceneLoad(const SceneLoad&) = delete;
    SceneLoad& operator=(const SceneLoad&) = delete;

    const std::string& name() const { return name_; }
    // 0 to 0.9 while building; stays at 0.9 while activation is held back; 1 once active.
    float progress() const;
    bool isDone() const { return done_; }

    // When false, the load stops once the scene is built (progress 0.9) until it is set true.
    bool allowSceneActivation = true;

private:
    friend class Resources;
    SceneLoad(Resources& resources, Engine& engine, std::string name, std::unique_ptr<nlohmann::json> doc);

    bool built() const;
    // One frame's share of work: build some objects or, once all are built and allowed, activate.
    void advance(size_t budget);
    void activate();

    Engine& engine_;
    std::string name_;
    std::unique_ptr<nlohmann::json> doc_;  // the builder points into it
    std::vector<Weak<GameObject>> holders_;
    std::unique_ptr<SceneBuilder> builder_;
    bool done_ = false;

    static constexpr size_t kRootsPerHolder = 64;
};

}  // namespace eng
