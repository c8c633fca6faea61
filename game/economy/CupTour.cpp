/*
 * Turns a boss level into a place on the tour by arithmetic alone, with no stored state. The
 * uneven early cities come from a table and the later ones from division by five; city and season
 * then follow from the ordinal.
 */
#include "game/economy/CupTour.h"

#include "game/data/PlayerManager.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr int kCities = static_cast<int>(PlayerManager::cupsName.size());
constexpr int kStages = static_cast<int>(PlayerManager::cupsFinalName.size());
// From this boss level on, every city holds five bosses.
constexpr int kEvenFrom = 16;
constexpr int kEvenCity = 5;
constexpr int kBossesPerCity = 5;

struct Early {
    int last;    // last boss level of the city
    int offset;  // stage index = boss level + offset
};
// New York to Cairo, whose cups start at later stages.
constexpr Early kEarly[] = {{2, 2}, {5, -1}, {8, -4}, {11, -7}, {15, -11}};

}  // namespace

CupTour CupTour::of(int bossLevel) {
    // Levels below 1 are treated as level 1.
    const int b = std::max(bossLevel, 1);
    CupTour t;
    if (b < kEvenFrom) {
        // The search ends inside the table because b is at most 15, the last entry's limit. Level
        // 6 passes 2 and 5 and stops at 8, giving ordinal 2 and stage 6 - 4 = 2.
        int c = 0;
        while (b > kEarly[c].last) ++c;
        t.ordinal = c;
        t.stage = b + kEarly[c].offset;
    } else {
        // Level 50 gives 34 / 5 + 5 = 11 and stage 4; level 51 gives 35 / 5 + 5 = 12, which is
        // city 0 of season 2.
        t.ordinal = (b - kEvenFrom) / kBossesPerCity + kEvenCity;
        t.stage = (b - kEvenFrom) % kBossesPerCity;
    }
    t.city = cityOf(t.ordinal);
    t.season = t.ordinal / kCities + 1;
    return t;
}

int CupTour::cityOf(int ordinal) { return ordinal % kCities; }

std::string CupTour::titleOf(int ordinal) {
    std::string out;
    titleOf(ordinal, out);
    return out;
}

void CupTour::titleOf(int ordinal, std::string& out) {
    out.assign(PlayerManager::cupsName[cityOf(ordinal)]);
    out += " Cup Season ";
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, ordinal / kCities + 1).ptr;
    out.append(digits, end);
}

std::string_view CupTour::cityName() const { return PlayerManager::cupsName[city]; }

std::string CupTour::cupTitle() const { return titleOf(ordinal); }

std::string_view CupTour::stageName() const { return PlayerManager::cupsFinalName[stage]; }

std::string_view CupTour::nextStageName() const {
    // At the last stage this names that same stage again instead of reading past the list.
    return PlayerManager::cupsFinalName[std::min(stage + 1, kStages - 1)];
}
