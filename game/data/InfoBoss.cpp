/*
 * Holds the current boss's numbers and builds the next boss's hit points from the two values
 * before them, while coins and attack simply compound.
 */
#include "game/data/InfoBoss.h"

#include "game/data/RecordField.h"
#include "engine/Log.h"

InfoBoss::InfoBoss()
    : HP(BigInt(std::int64_t{660000}) * 0.5f), ATK(std::int64_t{2000}), Coin(std::int64_t{1000000}),
      HP0(std::int64_t{660000}), HP1(std::int64_t{900000}) {}

InfoBoss::InfoBoss(std::string_view count, std::string_view HP0, std::string_view HP1, std::string_view HP,
                   std::string_view Coin, std::string_view ATK, bool fromDefault)
    : HP(HP), ATK(ATK), Coin(Coin), HP0(HP0), HP1(HP1), Count(RecordField::toInt(count)) {
    // The parameter HP hides the member, so this-> is needed to reach the number.
    if (fromDefault) this->HP = this->HP * 0.5f;
    eng::Log::infof("--Boss------- level: {}   HP: {}   atk: {}    coin: {}", Count, this->HP.ToString(),
                    this->ATK.ToString(), this->Coin.ToString());
}

void InfoBoss::LevelUp() {
    firstEnter = true;
    Coin = Coin * 4.0f;
    ATK = ATK * 1.5f;
    const int oldCount = Count;
    Count = RecordField::countUp(Count);
    if (oldCount == 0) {
        // HP0 and HP1 stay as they are here, so the second level-up still adds both starting
        // values: (660000 + 900000) * 1.35 is about 2106000.
        HP = HP1;
        return;
    }
    // 1.35 for Count 2 to 4, then 1.3 more every three levels.
    const float f = 1.35f + static_cast<float>((Count + 1) / 3 - 1) * 1.3f;
    HP = (HP0 + HP1) * f;
    // HP0 has to take the old HP1 before HP1 is overwritten.
    HP0 = HP1;
    HP1 = HP;
}

std::vector<std::string> InfoBoss::fields() const {
    return RecordField::fieldsOf([this](std::string& out) { appendTo(out); });
}

RecordField::Writer InfoBoss::appendTo(std::string& out) const {
    return RecordField::Writer(out).integer(Count).big(HP0).big(HP1).big(HP).big(Coin).big(ATK);
}
