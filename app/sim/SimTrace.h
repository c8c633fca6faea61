#pragma once
#include "app/sim/ProgressRow.h"

#include <string>
#include <vector>

// One policy's simulated run: a row per minute of play, and what it cost.
struct SimTrace {
    std::string policy;
    std::vector<ProgressRow> rows;
    double playSeconds = 0;
    double wallSeconds = 0;
};
