/*
 * Turns parsed JSON entries into scene objects, a limited number per call. add() queues an entry
 * and counts its subtree, step() takes entries off the front of the queue, and build() makes one
 * object, gives it its fields and components, then queues its children at the front. Bad content
 * goes to fault() and is skipped, so the rest of the queue still builds. The queue points into the
 * caller's JSON and holds parents weakly, so a parent may be destroyed between steps.
 */
#include "engine/scene/SceneBuilder.h"

#include "engine/io/ContentFaults.h"
#include "engine/io/ContentFiles.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/JsonRead.h"
#include "engine/Log.h"
#include "engine/io/Resources.h"

#include <nlohmann/json.hpp>

namespace eng {

namespace {

// Null when the key is absent or e is not an object, since find() gives end() for both. The
// pointer leads into e, so it holds only while e is unchanged.
const nlohmann::json* field(const nlohmann::json& e, const char* key) {
    auto it = e.find(key);
    return it == e.end() ? nullptr : &*it;
}

}  // namespace

SceneBuilder::SceneBuilder(Resources& resources, std::string source)
    : resources_(resources), source_(std::move(source)) {}

void SceneBuilder::fault(const std::string& what) {
    Log::errorf("{}: {}", source_, what);
    ContentFaults::report(resources_.files().location(source_ + ".json"), what);
}

size_t SceneBuilder::countObjects(const nlohmann::json& entry) {
    // A walk with a stack of its own, so no nesting can overflow the call stack.
    std::vector<std::pair<const nlohmann::json*, size_t>> todo{{&entry, 1}};
    size_t n = 0;
    while (!todo.empty()) {
        auto [e, depth] = todo.back();
        todo.pop_back();
        ++n;
        // An entry that is not an object still counts as one, as in build(), but has no children
        // to follow. Example: an entry with two children, one of them with a child of its own,
        // gives 4.
        if (!e->is_object() || depth == kMaxDepth) continue;
        if (auto* kids = field(*e, "children"); kids && kids->is_array())
            for (auto& k : *kids) todo.emplace_back(&k, depth + 1);
    }
    return n;
}

void SceneBuilder::add(const nlohmann::json& entry, GameObject* parent) {
    queue_.push_back({&entry, parent, std::string(), true, 1});
    total_ += countObjects(entry);
}

bool SceneBuilder::step(size_t budget) {
    for (size_t done = 0; done < budget && !queue_.empty(); ++done) {
        // Taken off before build() runs, because build() pushes children to the front; popping
        // afterwards would remove the first child instead.
        Pending p = std::move(queue_.front());
        queue_.pop_front();
        build(p);
    }
    return queue_.empty();
}

void SceneBuilder::build(const Pending& p) {
    const nlohmann::json& e = *p.entry;
    GameObject* parent = p.parent.get();
    if (!parent) {
        // The object it was to hang under is gone; its subtree goes with it.
        built_ += countObjects(e);
        return;
    }
    ++built_;
    std::string name = "GameObject";
    if (e.is_object())
        if (auto* n = field(e, "name"); n && n->is_string()) name = n->get<std::string>();
    // Added entries have an empty parentPath, so theirs is the bare name; a child gets a path such
    // as "UIRoot/Panel".
    std::string path = p.parentPath.empty() ? name : p.parentPath + "/" + name;
    if (!e.is_object()) {
        fault(fmt::format("an object entry under '{}' is not an object", p.parentPath));
        return;
    }
    GameObject* obj = makeObject(e, parent, name, path);
    if (!obj) return;
    if (p.top) tops_.emplace_back(obj);
    applyFields(e, obj, path);
    // Components load before any child of this object exists, since the children are only queued
    // below.
    if (auto* comps = field(e, "components")) addComponents(*comps, obj, path);
    if (auto* kids = field(e, "children")) {
        if (!kids->is_array()) {
            fault(fmt::format("'children' of '{}' is not a list", path));
            return;
        }
        // An added entry has depth 1, so objects at depth 100 are still built and only their
        // children are dropped, the same limit as in countObjects().
        if (p.depth == kMaxDepth && !kids->empty()) {
            fault(fmt::format("objects nested more than {} levels deep under '{}' are left out", kMaxDepth, path));
            return;
        }
        // Children go next, in file order, before the siblings still queued.
        for (size_t i = kids->size(); i-- > 0;) queue_.push_front({&(*kids)[i], obj, path, false, p.depth + 1});
    }
}

GameObject* SceneBuilder::makeObject(const nlohmann::json& e, GameObject* parent, const std::string& name,
                                     const std::string& path) {
    Engine& engine = parent->engine();
    auto* prefab = field(e, "prefab");
    if (!prefab) return engine.createObject(name, parent);
    if (!prefab->is_string()) {
        fault(fmt::format("'prefab' of '{}' is not a path", path));
        // With no object made, build() stops here for this entry, so its children are never
        // queued.
        return nullptr;
    }
    GameObject* tmpl = resources_.loadPrefab(prefab->get<std::string>());
    if (!tmpl) {
        fault(fmt::format("'{}' needs the missing prefab '{}'", path, prefab->get<std::string>()));
        return nullptr;
    }
    GameObject* obj = engine.instantiate(*tmpl, parent);
    // The copy keeps the prefab's name unless the entry has a "name". Error paths still use the
    // default "GameObject" for an unnamed one.
    if (field(e, "name")) obj->setName(name);
    return obj;
}

void SceneBuilder::applyFields(const nlohmann::json& e, GameObject* obj, const std::string& path) {
    if (auto* tag = field(e, "tag")) {
        if (tag->is_string()) obj->setTag(tag->get<std::string>());
        else
            fault(fmt::format("'tag' of '{}' is not a text", path));
    }
    if (auto* active = field(e, "active")) {
        if (active->is_boolean()) obj->setActive(active->get<bool>());
        else
            fault(fmt::format("'active' of '{}' is not true or false", path));
    }
    // False for a missing or malformed value, so the setter is not called and a prefab copy keeps
    // the value it came with.
    auto vec3 = [&](const char* key, Vec3& out) {
        auto* f = field(e, key);
        if (!f) return false;
        if (jsonread::asVec3(*f, out)) return true;
        fault(fmt::format("'{}' of '{}' is not [x, y, z]", key, path));
        return false;
    };
    Transform& t = obj->transform();
    Vec3 v;
    if (vec3("position", v)) t.setLocalPosition(v);
    if (vec3("rotation", v)) t.setLocalEulerAngles(v);
    if (vec3("scale", v)) t.setLocalScale(v);
}

void SceneBuilder::addComponents(const nlohmann::json& list, GameObject* obj, const std::string& path) {
    if (!list.is_array()) {
        fault(fmt::format("'components' of '{}' is not a list", path));
        return;
    }
    auto& registry = ComponentRegistry::instance();
    for (auto& settings : list) {
        auto* type = settings.is_object() ? field(settings, "type") : nullptr;
        if (!type || !type->is_string()) {
            fault(fmt::format("a component of '{}' has no type", path));
            continue;
        }
        std::string name = type->get<std::string>();
        auto made = registry.create(name);
        if (!made) {
            fault(fmt::format("unknown component type '{}' on '{}'", name, path));
            continue;
        }
        // Attached before loading, so a component whose load() throws stays on the object with
        // whatever it had set by then.
        Component* c = obj->addComponent(std::move(made));
        try {
            c->load(settings);
        } catch (const nlohmann::json::exception& ex) {
            // A setting of the wrong kind is a content error, not a reason to stop the load.
            fault(fmt::format("bad settings for '{}' on '{}': {}", name, path, ex.what()));
        }
    }
}

}  // namespace eng
