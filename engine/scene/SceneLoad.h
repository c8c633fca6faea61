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

// A scene's document: shared with later loads while parsed content is kept,
// otherwise this load's own, which its builder empties as it goes.
struct SceneDoc {
    std::shared_ptr<const nlohmann::json> kept;
    std::unique_ptr<nlohmann::json> own;
    explicit operator bool() const { return kept || own; }
};

// A scene being built over several frames. Its file is read and parsed in its
// first frame of work, so the frame that asks for the load is not held up by
// it; a missing or bad file fails the load there. The new objects grow under
// hidden inactive holders while the current scene keeps running; activation
// then unloads the current scene and puts the new roots in its place. Each
// holder takes a bounded number of roots, so moving them all out stays linear.
class SceneLoad {
public:
    ~SceneLoad();
    SceneLoad(const SceneLoad&) = delete;
    SceneLoad& operator=(const SceneLoad&) = delete;

    const std::string& name() const { return name_; }
    // 0 to 0.9 while building; stays at 0.9 while activation is held back; 1 once active.
    // 0 before the file is read, and for a failed load.
    float progress() const;
    bool isDone() const { return done_; }
    // The file was missing or bad (an error line names it): the load never builds and the current scene stays.
    bool failed() const { return failed_; }

    // When false, the load stops once the scene is built (progress 0.9) until it is set true.
    bool allowSceneActivation = true;

private:
    friend class Resources;
    SceneLoad(Resources& resources, Engine& engine, std::string name);

    bool begun() const { return builder_ != nullptr; }
    // Queues the parsed file's objects under new holders.
    void begin(SceneDoc doc);
    void fail() { failed_ = true; }
    bool built() const;
    // One frame's share of work: build some objects or, once all are built and allowed, activate.
    void advance(size_t budget);
    void activate();

    Resources& resources_;
    Engine& engine_;
    std::string name_;
    SceneDoc doc_;  // the builder points into it
    std::vector<Weak<GameObject>> holders_;
    std::unique_ptr<SceneBuilder> builder_;
    bool done_ = false;
    bool failed_ = false;

    static constexpr size_t kRootsPerHolder = 64;
};

}  // namespace eng
