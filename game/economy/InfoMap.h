#pragma once
#include <string>

// One city of the map list, built on demand.
class InfoMap {
public:
    InfoMap(int id, std::string name, float rate, std::string spriteId);

    // Recomputes islock from the current boss level; the map list calls it at every showing.
    void CheckLocked();

    int id = 0;
    float rate = 0;      // the profit bonus shown, display only
    std::string name;    // "Tokyo Cup Season 1"
    std::string rateStr;  // "PROFITS +1250%"
    bool islock = false;  // true: reached, shown open
    std::string spriteId;  // picture under "Map/unlocked/" and "Map/locked/"
};
