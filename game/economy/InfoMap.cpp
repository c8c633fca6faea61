/*
 * Fills one entry of the map list: the bonus fraction becomes a percent text once, while the
 * reached state is worked out again by each CheckLocked call.
 */
#include "game/economy/InfoMap.h"

#include "game/data/PlayerManager.h"
#include "game/data/RecordField.h"
#include "game/economy/CupTour.h"

InfoMap::InfoMap(int id, std::string name, float rate, std::string spriteId, int ordinal)
    : id(id), ordinal(ordinal), rate(rate), name(std::move(name)), spriteId(std::move(spriteId)) {
    rateStr = "PROFITS +" + RecordField::fromFloat(rate * 100) + "%";
    CheckLocked();
}

void InfoMap::CheckLocked() { islock = CupTour::of(PlayerManager::instance().level_boss()).reached(ordinal); }
