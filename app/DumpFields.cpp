#include "DumpFields.h"

#include "engine/Engine.h"

nlohmann::ordered_json DumpFields::dump(eng::Engine& engine) {
    nlohmann::ordered_json j;
    auto& t = engine.time();
    j["frame"] = t.frameCount();
    j["time"] = t.unscaledTime();
    j["gameTime"] = t.time();
    j["timeScale"] = t.timeScale();
    j["popups"] = nlohmann::ordered_json::array();
    // Game fields join here as their systems land.
    return j;
}
