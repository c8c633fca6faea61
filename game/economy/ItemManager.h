#pragma once
#include "game/economy/Item.h"

#include <vector>

#include <nlohmann/json_fwd.hpp>

// The opponent name list as a data asset: {"dataArray": [{"id": 0, "name": "..."}, ...]}.
struct ItemManager {
    std::vector<Item> dataArray;

    // Entries without a text name are left out; a bare array is taken as the list itself.
    static ItemManager fromJson(const nlohmann::json& j);
};
