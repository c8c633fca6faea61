#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

#include <string>

#include <nlohmann/json.hpp>

namespace eng::jsonread {

// Small readers for scene-file settings: each leaves `out` untouched when the
// key is missing or holds the wrong kind of value, so defaults survive.

inline void number(const nlohmann::json& j, const char* key, float& out) {
    if (auto it = j.find(key); it != j.end() && it->is_number()) out = it->get<float>();
}

inline void integer(const nlohmann::json& j, const char* key, int& out) {
    if (auto it = j.find(key); it != j.end() && it->is_number_integer()) out = it->get<int>();
}

inline void boolean(const nlohmann::json& j, const char* key, bool& out) {
    if (auto it = j.find(key); it != j.end() && it->is_boolean()) out = it->get<bool>();
}

inline void text(const nlohmann::json& j, const char* key, std::string& out) {
    if (auto it = j.find(key); it != j.end() && it->is_string()) out = it->get<std::string>();
}

// [x, y, z]
inline void vec3(const nlohmann::json& j, const char* key, Vec3& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() != 3) return;
    for (const auto& v : *it)
        if (!v.is_number()) return;
    out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

// "#rrggbb" or "#rrggbbaa"
inline void color(const nlohmann::json& j, const char* key, Color& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return;
    if (auto c = Color::fromHex(it->get<std::string>())) out = *c;
}

}  // namespace eng::jsonread
