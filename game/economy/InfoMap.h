#pragma once
#include <string>

// One city of the map list, built on demand.
class InfoMap {
public:
    // `ordinal`: the city's place on the whole tour, counting every season (CupTour).
    InfoMap(int id, std::string name, float rate, std::string spriteId, int ordinal);

    // Recomputes islock from the current boss level; the map list calls it at every showing.
    void CheckLocked();

    int id = 0;
    int ordinal = 0;
    float rate = 0;      // the profit bonus shown, display only
    std::string name;    // "Tokyo Cup Season 2" in the second season
    std::string rateStr;  // "PROFITS +1250%"
    bool islock = false;  // true: reached, shown open
    std::string spriteId;  // picture under "Map/unlocked/" and "Map/locked/"
};
