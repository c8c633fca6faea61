/*
 * Reads a material from JSON; anything but an object, null included, gives the default white,
 * untextured one.
 */
#include "engine/world/Material.h"

#include "engine/scene/JsonRead.h"

namespace eng {

Material Material::fromJson(const nlohmann::json& j) {
    Material m;
    if (!j.is_object()) return m;
    jsonread::text(j, "name", m.name);
    jsonread::color(j, "color", m.color);
    jsonread::text(j, "texture", m.texture);
    return m;
}

}  // namespace eng
