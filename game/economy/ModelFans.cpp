/*
 * Keeps the state of four fans in memory, loads it from a stored text record and writes it back as
 * text. Init reads the record through Read, which builds the fan objects, then gives PlayerManager
 * a lookup that goes through RateOf to the live fan. UnlockRandom takes the payment, moves a fan
 * out of infos_unlock and raises the price of the next win. owned_ holds the objects, while infos,
 * infos_unlock and the four typed pointers only point to them, so Read refills them together.
 */
#include "game/economy/ModelFans.h"

#include <array>
#include <limits>

#include "game/data/CtrPersistence.h"
#include "game/data/PlayerManager.h"
#include "game/data/RecordField.h"
#include "game/economy/Fans_ATK.h"
#include "game/economy/Fans_CTR.h"
#include "game/economy/Fans_CTR_DMG.h"
#include "game/economy/Fans_MoreCoin.h"
#include "game/economy/MgrFans.h"
#include "engine/Engine.h"

namespace {

constexpr const char* kPrice[] = {"curPrice"};
constexpr const char* kCount[] = {"lockedCount"};
constexpr const char* kFan[] = {"level", "unlocked", "rate"};
// SaveData writes its groups in this same order: price, count, then one group per fan by id.
constexpr std::array<RecordField::Names, 6> kLayout{kPrice, kCount, kFan, kFan, kFan, kFan};

struct StoredFan {
    int level = 0;
    bool unlocked = false;
    float rate = 0;
};

}  // namespace

ModelFans::ModelFans() = default;
ModelFans::~ModelFans() = default;

void ModelFans::Init(std::function<void()> initComplete) {
    SingleBase::Init(std::move(initComplete));
    RecordField::load(eng::Engine::current().prefs(), CtrPersistence::FansKey, defaulStr,
                      [this](std::string_view text, bool) { Read(text); });
    PlayerManager::instance().fanRate = [](int id) { return RateOf(id); };
    inited = true;
}

// Builds nothing until the whole text has passed, so a damaged record leaves no half state behind.
void ModelFans::Read(std::string_view text) {
    const std::vector<RecordField::Group> g = RecordField::groups(text, kLayout);
    const int price = g[0].integer(0, 0, std::numeric_limits<int>::max());
    const int count = g[1].integer(0, 0, kFans);
    // Parsed into plain values first. A record "45|1|" followed by four groups of "0,false,0"
    // passes the check on each fan but fails the count check below: 1 is recorded, 0 are won.
    std::array<StoredFan, kFans> fans;
    int won = 0;
    for (int i = 0; i < kFans; ++i) {
        const RecordField::Group& f = g[2 + i];
        StoredFan& s = fans[i];
        s.level = f.integer(0, 0, RecordField::kMaxCount);
        s.unlocked = f.boolean(1);
        f.checkReal(2, 0, std::numeric_limits<float>::max());
        s.rate = RecordField::toFloat(f[2]);
        // A won fan has a level and a fan with a level was won; the price and
        // the random pick both follow from which fans are won.
        if (s.unlocked != (s.level > 0))
            throw RecordField::Error{"fan " + std::to_string(i) + " is " + (s.unlocked ? "won at level 0" : "not won but levelled")};
        won += s.unlocked ? 1 : 0;
    }
    if (won != count)
        throw RecordField::Error{"lockedCount " + std::to_string(count) + " disagrees with the " + std::to_string(won) +
                                 " fans won"};

    curPrice = price;
    lockedCount = count;
    // The position is the fan's id. The record's groups, these four lines and owned_ must keep one
    // order, because GetByID and SaveData go by position.
    auto more = std::make_unique<Fans_MoreCoin>(fans[0].unlocked, fans[0].level, fans[0].rate);
    auto ctr = std::make_unique<Fans_CTR>(fans[1].unlocked, fans[1].level, fans[1].rate);
    auto dmg = std::make_unique<Fans_CTR_DMG>(fans[2].unlocked, fans[2].level, fans[2].rate);
    auto atk = std::make_unique<Fans_ATK>(fans[3].unlocked, fans[3].level, fans[3].rate);
    fans_MoreCoin = more.get();
    fans_CTR = ctr.get();
    fans_CTR_DMG = dmg.get();
    fans_ATK = atk.get();
    owned_ = {std::move(more), std::move(ctr), std::move(dmg), std::move(atk)};
    infos.clear();
    infos_unlock.clear();
    for (auto& f : owned_) {
        infos.push_back(f.get());
        if (!f->unlocked) infos_unlock.push_back(f.get());
    }
}

InfoFans* ModelFans::GetByID(int id) const {
    if (id < 0 || id >= static_cast<int>(infos.size())) return nullptr;
    return infos[static_cast<size_t>(id)];
}

InfoFans* ModelFans::UnlockRandom() {
    if (infos_unlock.empty()) return nullptr;
    // Paid before UpdatePrice, so this win costs the price that stood until now. The early return
    // above has charged nothing.
    PlayerManager::instance().ChangeMoney_Diamond(curPrice, false);
    // The pick is used as an index, so it relies on range leaving out its upper bound.
    const int pick = eng::Engine::current().random().range(0, static_cast<int>(infos_unlock.size()));
    InfoFans* fan = infos_unlock[static_cast<size_t>(pick)];
    fan->Unlock();
    infos_unlock.erase(infos_unlock.begin() + pick);
    UpdatePrice();
    if (MgrFans::exists()) MgrFans::instance()->Unlock(fan->id);
    return fan;
}

void ModelFans::UpdatePrice() {
    // From 10 diamonds the price goes to 45, 115, 220 and 360, each rise 35 larger than the one
    // before. It uses the old count, so it comes before the increment.
    curPrice += (lockedCount + 1) * 35;
    lockedCount += 1;
}

const std::string& ModelFans::SaveData() {
    data_save.clear();
    RecordField::Writer(data_save).integer(curPrice);
    RecordField::Writer(data_save).integer(lockedCount);
    for (const InfoFans* f : infos) RecordField::Writer(data_save).integer(f->level).boolean(f->unlocked).real(f->rate);
    return data_save;
}

float ModelFans::RateOf(int id) {
    // Looked up anew on each call, so PlayerManager's function holds no pointer to the model or a
    // fan.
    if (!exists()) return 0;
    const InfoFans* f = instance()->GetByID(id);
    return f ? f->rate : 0;
}
