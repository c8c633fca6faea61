/*
 * Wraps the engine's path lookups so that a miss leaves an error line; the null still goes back to
 * the caller, who must check it.
 */
#include "game/core/FindOrLog.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/scene/GameObject.h"

eng::GameObject* FindOrLog::scene(std::string_view owner, std::string_view path) {
    eng::GameObject* go = eng::Engine::current().find(path);
    if (!go) eng::Log::errorf("{}: no \"{}\" in the scene", owner, path);
    return go;
}

eng::GameObject* FindOrLog::under(eng::GameObject& root, std::string_view owner, std::string_view path) {
    eng::GameObject* go = root.find(path);
    // `root`'s name only completes the message; the search gets `path` alone.
    if (!go) eng::Log::errorf("{}: no \"{}/{}\" in the scene", owner, root.name(), path);
    return go;
}
