/*
 * Loads, sells and saves the fans. Read builds them from the record along with the list of those
 * not won; UnlockRandom takes the price, moves one fan out of that list, raises the price and has
 * the figure shown; SaveData writes the state back. owned_ holds the objects, while infos,
 * infos_unlock and the typed pointers only borrow them, so all of these must be renewed together.
 */
#include "game/economy/ModelFans.h"

#include <algorithm>
#include <array>
#include <cstdint>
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
#include "engine/Log.h"

namespace {

constexpr const char* kPrice[] = {"curPrice"};
constexpr const char* kCount[] = {"lockedCount"};
constexpr const char* kFan[] = {"level", "unlocked", "rate"};
// One entry per group of the record, in stored order: price, count, then the four fans by id. The
// group indices in Read and the writing order in SaveData depend on it.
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
    // The hook goes through the static RateOf and holds no pointer to this model, so it still
    // answers 0 when there is none.
    PlayerManager::instance().fanRate = [](int id) { return RateOf(id); };
    inited = true;
}

// Builds nothing until the whole text has passed, so a damaged record leaves no half state behind.
void ModelFans::Read(std::string_view text) {
    const std::vector<RecordField::Group> g = RecordField::groups(text, kLayout);
    const int price = g[0].integer(0, 0, std::numeric_limits<int>::max());
    const int count = g[1].integer(0, 0, kFans);
    std::array<StoredFan, kFans> fans;
    std::string mended;
    int won = 0;
    for (int i = 0; i < kFans; ++i) {
        // The fans' groups start at 2, behind price and count.
        const RecordField::Group& f = g[2 + i];
        StoredFan& s = fans[i];
        s.level = f.integer(0, 0, RecordField::kMaxCount);
        s.unlocked = f.boolean(1);
        f.checkReal(2, 0, RecordField::kMaxFanRate);
        s.rate = RecordField::toFloat(f[2]);
        // Winning a fan takes it to level 1, so either half of the record
        // saying so means the player paid for it: it is won, at level 1 at least.
        if (s.unlocked != (s.level > 0)) {
            mended += "; fan " + std::to_string(i) +
                      (s.unlocked ? " won at level 0 goes to level 1" : " levelled but not won is won");
            // A stored level 3 marked as not won becomes won at level 3; one marked as won at
            // level 0 goes to level 1.
            s.unlocked = true;
            s.level = std::max(s.level, 1);
        }
        won += s.unlocked ? 1 : 0;
    }
    // The count follows from which fans are won, as the random pick does.
    if (won != count)
        mended += "; lockedCount " + std::to_string(count) + " recounted as the " + std::to_string(won) + " fans won";
    if (!mended.empty()) eng::Log::errorf("Fans record disagrees with itself{}", mended);

    curPrice = price;
    lockedCount = won;
    auto more = std::make_unique<Fans_MoreCoin>(fans[0].unlocked, fans[0].level, fans[0].rate);
    auto ctr = std::make_unique<Fans_CTR>(fans[1].unlocked, fans[1].level, fans[1].rate);
    auto dmg = std::make_unique<Fans_CTR_DMG>(fans[2].unlocked, fans[2].level, fans[2].rate);
    auto atk = std::make_unique<Fans_ATK>(fans[3].unlocked, fans[3].level, fans[3].rate);
    fans_MoreCoin = more.get();
    fans_CTR = ctr.get();
    fans_CTR_DMG = dmg.get();
    fans_ATK = atk.get();
    // Replaces the fans of any earlier read, which frees them, so the borrowed lists below are
    // rebuilt straight away. The typed pointers stay valid, as moving a unique_ptr does not move
    // its object.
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
    // The payment comes first, because UpdatePrice below overwrites curPrice with the price of the
    // following win.
    PlayerManager::instance().ChangeMoney_Diamond(curPrice, false);
    const int pick = eng::Engine::current().random().range(0, static_cast<int>(infos_unlock.size()));
    InfoFans* fan = infos_unlock[static_cast<size_t>(pick)];
    fan->Unlock();
    // Erasing keeps the remaining fans in id order. `fan` stays valid, since the list only borrows
    // it from owned_.
    infos_unlock.erase(infos_unlock.begin() + pick);
    UpdatePrice();
    if (MgrFans::exists()) MgrFans::instance()->Unlock(fan->id);
    return fan;
}

// Each step grows by 35 with the fans won before: from 10 the price goes to 45, then 115, then
// 220. The count must rise after the price is worked out, or the step would be one too large.
void ModelFans::UpdatePrice() {
    // Worked out wide and stopped at the int limit: a stored price may sit near it.
    const std::int64_t next = std::int64_t{curPrice} + std::int64_t{lockedCount + 1} * 35;
    curPrice = static_cast<int>(std::min<std::int64_t>(next, std::numeric_limits<int>::max()));
    lockedCount = std::min(lockedCount + 1, kFans);
}

const std::string& ModelFans::SaveData() {
    data_save.clear();
    RecordField::Writer(data_save).integer(curPrice);
    RecordField::Writer(data_save).integer(lockedCount);
    // Level, won and rate follow the order named in kFan, and infos is in id order, so Read finds
    // each fan in its own group.
    for (const InfoFans* f : infos) RecordField::Writer(data_save).integer(f->level).boolean(f->unlocked).real(f->rate);
    return data_save;
}

float ModelFans::RateOf(int id) {
    // No model and an unknown id both give 0, which is no bonus, so callers such as PickupValue
    // can add the result to 1 without a check.
    if (!exists()) return 0;
    const InfoFans* f = instance()->GetByID(id);
    return f ? f->rate : 0;
}
