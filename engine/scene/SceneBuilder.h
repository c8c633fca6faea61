#pragma once
#include "engine/scene/Object.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

class GameObject;
class Resources;

// Builds scene objects from the entries of scene and prefab files:
//
//   { "name": "UIRoot", "active": true, "tag": "Untagged",
//     "position": [0,0,0], "rotation": [0,0,0], "scale": [1,1,1],
//     "components": [ { "type": "Text", ...settings } ],
//     "children": [ ... ],
//     "prefab": "Boss/0" }
//
// Every field is optional. Rotation is local Euler degrees. A "prefab" entry
// starts from a copy of that prefab; the entry's other fields then apply on top
// of it. Build under an inactive parent so that no component wakes before the
// tree is complete. The entries must outlive the builder. Objects nested more
// than kMaxDepth levels below an added entry are left out with an error line:
// no scene needs them, and every walk of the tree would go that deep.
class SceneBuilder {
public:
    // `source` names the file in error lines ("scenes/level01").
    SceneBuilder(Resources& resources, std::string source);

    // Queues an entry to be built under `parent` (kept in the order added).
    void add(const nlohmann::json& entry, GameObject* parent);
    // Builds at most `budget` objects, parents before children; true once all are built.
    bool step(size_t budget = SIZE_MAX);
    bool finished() const { return queue_.empty(); }

    size_t built() const { return built_; }
    size_t total() const { return total_; }
    // The objects built from the queued entries themselves, in the order added.
    const std::vector<Weak<GameObject>>& tops() const { return tops_; }

    // The number of objects an entry describes (one for a prefab copy, plus its
    // extra children), down to kMaxDepth levels.
    static size_t countObjects(const nlohmann::json& entry);

    static constexpr size_t kMaxDepth = 100;

private:
    struct Pending {
        const nlohmann::json* entry;
        Weak<GameObject> parent;
        std::string parentPath;  // for error lines
        bool top;
        size_t depth;  // 1 for an added entry
    };

    void build(const Pending& p);
    // Tells what is wrong with the file being built (the log and the front ends hear of it).
    void fault(const std::string& what);
    GameObject* makeObject(const nlohmann::json& e, GameObject* parent, const std::string& name,
                           const std::string& path);
    void applyFields(const nlohmann::json& e, GameObject* obj, const std::string& path);
    void addComponents(const nlohmann::json& list, GameObject* obj, const std::string& path);

    Resources& resources_;
    std::string source_;
    std::deque<Pending> queue_;
    std::vector<Weak<GameObject>> tops_;
    size_t built_ = 0;
    size_t total_ = 0;
};

}  // namespace eng
