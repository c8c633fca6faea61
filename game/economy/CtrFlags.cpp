/*
 * Loads the opponent names and the flag pictures once in Init, then answers random draws from
 * them. A failed or empty load is logged but not fatal: the draws then give an empty name or a
 * null flag, so callers must cope with both. Draws remove nothing, so the same name or flag can
 * come up again.
 */
#include "game/economy/CtrFlags.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/io/Resources.h"

#include <algorithm>

#include <nlohmann/json.hpp>

void CtrFlags::Init(std::function<void()> initComplete) {
    SingleBase::Init(std::move(initComplete));
    auto& resources = engine().resources();
    if (auto json = resources.loadJson("DataAssets/Item")) Names = ItemManager::fromJson(*json);
    flags = resources.loadAllSprites("Flags");
    if (Names.dataArray.empty()) eng::Log::error("CtrFlags: the name list \"DataAssets/Item\" is empty");
    if (flags.empty()) eng::Log::error("CtrFlags: no pictures in \"Flags\"");
}

const std::string& CtrFlags::RandomName() const {
    // Static, so the reference returned for an empty list stays valid after the call.
    static const std::string none;
    const auto& list = Names.dataArray;
    if (list.empty()) return none;
    return list[static_cast<size_t>(engine().random().range(0, static_cast<int>(list.size())))].name;
}

// Counts bytes, not visible letters.
size_t CtrFlags::LongestName() const {
    size_t longest = 0;
    for (const auto& item : Names.dataArray) longest = std::max(longest, item.name.size());
    return longest;
}

std::shared_ptr<const eng::Sprite> CtrFlags::RandomFlag() const {
    if (flags.empty()) return nullptr;
    return flags[static_cast<size_t>(engine().random().range(0, static_cast<int>(flags.size())))];
}
