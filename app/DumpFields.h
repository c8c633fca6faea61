#pragma once
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {
class Engine;
}

// The one place where game systems add their fields to the driver's dump.
class DumpFields {
public:
    using Field = std::function<nlohmann::ordered_json()>;
    static nlohmann::ordered_json dump(eng::Engine& engine);
};
