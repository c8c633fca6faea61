/*
 * Scales the normal opponents in two ways: a kill raises the coin drop, a beaten boss raises
 * attack and hit points.
 */
#include "game/data/InfoEnemy.h"

#include "game/data/RecordField.h"

InfoEnemy::InfoEnemy() : InfoEnemy("0", "60000", "110000", "30000", "2430") {}

InfoEnemy::InfoEnemy(std::string_view count, std::string_view HP_A, std::string_view HP_B, std::string_view Coin,
                     std::string_view ATK)
    : HP(HP_B), ATK(ATK), Coin(Coin), _HP_B(HP_B), _HP_A(HP_A), Count(RecordField::toInt(count)) {}

void InfoEnemy::LevelUp() {
    Coin = Coin * 1.145f;
    Count = RecordField::countUp(Count);
}

void InfoEnemy::LevelUp_boss() {
    Count_boss = RecordField::countUp(Count_boss);
    ATK = ATK * Atk_ADD;
    // ceil(Count_boss / 2): 1, 1, 2, 2, 3, ... and it compounds on the step.
    _HP_A = _HP_A * ((Count_boss + 1) / 2);
    // The step is scaled before it is added: from 60000 and 110000, three boss levels add 60000,
    // 60000 and 120000, giving 170000, 230000 and 350000.
    _HP_B = _HP_B + _HP_A;
    HP = _HP_B;
}

std::vector<std::string> InfoEnemy::fields() const {
    return RecordField::fieldsOf([this](std::string& out) { appendTo(out); });
}

RecordField::Writer InfoEnemy::appendTo(std::string& out) const {
    return RecordField::Writer(out).integer(Count).big(_HP_A).big(_HP_B).big(Coin).big(ATK);
}
