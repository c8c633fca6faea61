#pragma once
#include "engine/math/Color.h"

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace eng {

// The look of a mesh: a colour and, for textured meshes, a picture.
struct Material {
    std::string name;
    Color color = Color::white();
    std::string texture;  // content path of a picture; empty for a plain colour

    // {"name": "...", "color": "#rrggbb", "texture": "..."}; missing keys keep their defaults.
    static Material fromJson(const nlohmann::json& j);
};

}  // namespace eng
