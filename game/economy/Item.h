#pragma once
#include <string>

// One entry of the opponent name list.
struct Item {
    int id = 0;
    std::string name;
};
