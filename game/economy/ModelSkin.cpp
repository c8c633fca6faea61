/*
 * Builds the skin table from running sums, then lays the saved record over it. Read marks the
 * owned skins, LockedSkin adds one and Used changes the worn one among them. curSkin and
 * infos_locked point into infos, so both must be set again whenever the table is rebuilt. Despite
 * its name, infos_locked holds the owned skins; order_ keeps the order they were gained in, for
 * SaveData.
 */
#include "game/economy/ModelSkin.h"

#include <algorithm>
#include <array>
#include <optional>

#include "game/data/CtrPersistence.h"
#include "game/data/PlayerManager.h"
#include "game/data/RecordField.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

// This group has one name but as many fields as there are owned skins, so Read loops over its
// size.
constexpr const char* kOwned[] = {"owned skin"};
constexpr const char* kCurrent[] = {"current skin"};
constexpr const char* kCount[] = {"skinCount"};
constexpr std::array<RecordField::Names, 3> kLayout{kOwned, kCurrent, kCount};

}  // namespace

void ModelSkin::Init(std::function<void()> initComplete) {
    SingleBase::Init(std::move(initComplete));
    InitData();
    auto& pm = PlayerManager::instance();
    pm.skinATK = [] { return CurAtk(); };
    pm.skinSpeed = [] { return CurSpeed(); };
    inited = true;
}

void ModelSkin::InitData() {
    // The table must stand before Read, which marks skins in it and takes their bonuses as built
    // here.
    BuildTable();
    RecordField::load(eng::Engine::current().prefs(), CtrPersistence::SkinKey, defaulStr,
                      [this](std::string_view text, bool) { Read(text); });
}

void ModelSkin::BuildTable() {
    basePrice = BigInt("1000000000000000000");
    baseSpeed = 0;
    baseAtk = 0;
    infos.clear();
    int diamond = 5;
    // The diamond price also rises during the first skins, which cost no diamonds, so skin 3 is
    // the first to use it: 5 + 3 * 15 = 50, then 65 for skin 4.
    for (int id = 0; id < kSkins; ++id, diamond += 15) {
        const float n = static_cast<float>(id);
        if (id == 0) {
            infos.emplace_back(id, BigInt(), 0, 0.0f, 0.0f, false, false);
        } else if (id == 1) {
            baseAtk += 0.1f;
            infos.emplace_back(id, BigInt(std::int64_t{500000}), 0, baseAtk, 0.0f, false, false);
        } else if (id == 2) {
            baseSpeed += 0.05f;
            baseAtk += 0.2f;
            infos.emplace_back(id, BigInt(std::int64_t{500000000000}), 0, baseAtk, baseSpeed, false, false);
        } else {
            curPrice_Diamond = diamond;
            // Bonuses add up over the ids with growing steps. Attack goes 0.1, 0.3, 0.6, 1.0 for
            // skins 1 to 4, and speed 0.05, 0.15, 0.3 for skins 2 to 4.
            baseSpeed += (n - 1) * 0.05f;
            baseAtk += n * 0.1f;
            infos.emplace_back(id, basePrice, diamond, baseAtk, baseSpeed, false, false);
            // Multiplied after use, so skin 3 costs the starting price and each later one a
            // million times the one before.
            basePrice = basePrice * 1000000;
        }
    }
    // Taken only once the loop is done, so adding entries cannot leave the pointer stale. Skin 0
    // is worn until Read decides.
    curSkin = &infos[0];
}

// Applies nothing until the whole text has passed.
void ModelSkin::Read(std::string_view text) {
    const std::vector<RecordField::Group> g = RecordField::groups(text, kLayout);
    const RecordField::Group& owned = g[0];
    std::vector<int> ids;
    for (size_t i = 0; i < owned.size(); ++i) {
        // The upper bound makes each id a valid index into infos further down.
        const int id = owned.integer(i, 0, kSkins - 1);
        if (std::find(ids.begin(), ids.end(), id) != ids.end())
            throw RecordField::Error{"skin " + std::to_string(id) + " is owned twice"};
        ids.push_back(id);
    }
    // Skin 0 is everyone's from the start.
    if (std::find(ids.begin(), ids.end(), 0) == ids.end()) throw RecordField::Error{"skin 0 is not owned"};
    // The count is written for readers of the store; the list is what counts.
    const int current = WornSkin(g[1], ids);
    infos_locked.clear();
    order_ = ids;
    skinCount = 0;
    for (int id : ids) {
        InfoSkin& s = infos[static_cast<size_t>(id)];
        s.unlocked = true;
        infos_locked[id] = &s;
        ++skinCount;
    }
    curSkin = &infos[static_cast<size_t>(current)];
    curSkin->used = true;
}

// The owned list is what the player bought: a worn skin that names none of it
// (not owned, past the table, not a number, missing) gives way to skin 0.
int ModelSkin::WornSkin(const RecordField::Group& worn, const std::vector<int>& owned) {
    std::optional<int> id;
    try {
        id = worn.integer(0);
    } catch (const RecordField::Error&) {}
    if (id && std::find(owned.begin(), owned.end(), *id) != owned.end()) return *id;
    // The group may have no field at all, so its text is looked at only when there is one.
    const std::string text = worn.size() > 0 ? std::string(worn[0]) : std::string();
    eng::Log::errorf("Skin record: the worn skin \"{}\" is not an owned skin; wearing skin 0", text);
    return 0;
}

InfoSkin* ModelSkin::GetSkin(int id) {
    if (id < 0 || id >= static_cast<int>(infos.size())) return nullptr;
    return &infos[static_cast<size_t>(id)];
}

// Charges nothing itself. An id outside the table or already owned is ignored, so a repeated call
// neither raises skinCount nor lists the skin twice.
void ModelSkin::LockedSkin(int id) {
    InfoSkin* s = GetSkin(id);
    if (!s || infos_locked.contains(id)) return;
    // The skin below supplies the bonuses to build on; skin 0 has none below it.
    s->Unlock(id > 0 ? GetSkin(id - 1) : nullptr);
    ++skinCount;
    infos_locked[id] = s;
    order_.push_back(id);
}

// An id that is not owned leaves the worn skin as it is. From here on curSkin tells what is worn;
// the `used` flags are not changed.
void ModelSkin::Used(int id) {
    if (auto it = infos_locked.find(id); it != infos_locked.end()) curSkin = it->second;
}

// Writes the groups in kLayout's order: owning 0 and 3 with 3 worn gives "0,3|3|2".
const std::string& ModelSkin::SaveData() {
    data_save.clear();
    for (int id : order_) {
        if (!data_save.empty()) data_save += ',';
        data_save += std::to_string(id);
    }
    data_save += '|';
    data_save += std::to_string(curSkin ? curSkin->id : 0);
    data_save += '|';
    data_save += std::to_string(skinCount);
    return data_save;
}

// Gives 0, meaning no bonus, while there is no model or no worn skin, so the hook set in Init can
// be called at any time.
float ModelSkin::CurAtk() {
    if (!exists()) return 0;
    const InfoSkin* s = instance()->curSkin;
    return s ? s->ATK_reat : 0;
}

float ModelSkin::CurSpeed() {
    if (!exists()) return 0;
    const InfoSkin* s = instance()->curSkin;
    return s ? s->Speed : 0;
}
