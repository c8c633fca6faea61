#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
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

// True when `v` is an array of exactly `n` numbers.
inline bool numbers(const nlohmann::json& v, size_t n) {
    if (!v.is_array() || v.size() != n) return false;
    for (const auto& x : v)
        if (!x.is_number()) return false;
    return true;
}

// `v` as [x, y, z]; false (and `out` untouched) for anything else.
inline bool asVec3(const nlohmann::json& v, Vec3& out) {
    if (!numbers(v, 3)) return false;
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    return true;
}

// [x, y, z]
inline void vec3(const nlohmann::json& j, const char* key, Vec3& out) {
    if (auto it = j.find(key); it != j.end()) asVec3(*it, out);
}

// [x, y]
inline void vec2(const nlohmann::json& j, const char* key, Vec2& out) {
    auto it = j.find(key);
    if (it == j.end() || !numbers(*it, 2)) return;
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

// "#rrggbb" or "#rrggbbaa"
inline void color(const nlohmann::json& j, const char* key, Color& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return;
    if (auto c = Color::fromHex(it->get<std::string>())) out = *c;
}

}  // namespace eng::jsonread
