/*
 * Reads the name list leniently: a wrong shape gives an empty list and a bad entry is skipped,
 * neither raising an error.
 */
#include "game/economy/ItemManager.h"

#include <nlohmann/json.hpp>

ItemManager ItemManager::fromJson(const nlohmann::json& j) {
    ItemManager m;
    const nlohmann::json* list = &j;
    if (j.is_object()) {
        auto found = j.find("dataArray");
        if (found == j.end()) return m;
        // Points into the caller's JSON, so the array is not copied.
        list = &*found;
    }
    if (!list->is_array()) return m;
    for (const auto& e : *list) {
        if (!e.is_object()) continue;
        auto name = e.find("name");
        if (name == e.end() || !name->is_string()) continue;
        Item item;
        item.name = name->get<std::string>();
        // A missing or non-integer id leaves 0, so ids need not be unique.
        if (auto id = e.find("id"); id != e.end() && id->is_number_integer()) item.id = id->get<int>();
        m.dataArray.push_back(std::move(item));
    }
    return m;
}
