/*
 * Keeps a fan's level, price and bonus in step. The constructor rebuilds them from saved values,
 * while LevelUp pays, raises the level and lets levelUp work out the new rate and the one after
 * it.
 */
#include "game/economy/InfoFans.h"

#include <algorithm>

#include "game/data/NumberText.h"
#include "game/data/PlayerManager.h"
#include "game/data/RecordField.h"

InfoFans::InfoFans(int id, bool unlocked, int level, float rate, float baseRate, float step, std::string_view suffix)
    : id(id), price(PriceOf(level)), level(level), unlocked(unlocked), baseRate(baseRate), step_(step),
      suffix_(suffix) {
    if (level == 0) {
        this->rate = 0;
        nextRate = baseRate;
    } else {
        // Level 1 uses baseRate whatever was saved; higher levels trust the saved rate, which has
        // grown step by step.
        this->rate = level == 1 ? baseRate : rate;
        nextRate = this->rate + static_cast<float>(level) * step;
    }
}

// Levels above 5 keep the price of level 5.
int InfoFans::PriceOf(int level) { return prices[static_cast<size_t>(std::clamp(level, 0, 5))]; }

void InfoFans::Unlock() {
    unlocked = true;
    LevelUp();
}

void InfoFans::LevelUp() {
    // At the highest level a record holds the fan stays as it is, and costs nothing.
    if (level >= RecordField::kMaxCount) return;
    // Paid before the level moves, because price belongs to the level being left.
    PlayerManager::instance().ChangeMoney_Diamond(price, false);
    level = RecordField::countUp(level);
    price = PriceOf(level);
    levelUp();
}

void InfoFans::levelUp() {
    if (level == 0) {
        rate = 0;
        nextRate = baseRate;
        return;
    }
    if (level == 1) {
        rate = baseRate;
        nextRate = baseRate + step_;
        return;
    }
    // Stopped where a record stops, so that what is saved loads back.
    rate = std::min(rate + static_cast<float>(level - 1) * step_, RecordField::kMaxFanRate);
    // Each gain is one step larger than the last: with base 0.5 and step 0.15 the rates for levels
    // 1 to 3 are 0.5, 0.65 and 0.95.
    nextRate = std::min(rate + static_cast<float>(level) * step_, RecordField::kMaxFanRate);
}

// Describes the bonus the next level will give, not the present one.
std::string InfoFans::GetCont() const {
    if (suffix_.empty()) return {};
    return "+" + NumberText::percentFigure(nextRate) + std::string(suffix_);
}
