#pragma once
#include "app/sim/SimTrace.h"

#include <iosfwd>
#include <vector>

// The simulator's chart as SVG: boss level, rebirths and coins (on a log
// scale) against hours of play, one panel each, one coloured line per policy.
class ProgressChart {
public:
    static void write(std::ostream& out, const std::vector<SimTrace>& runs);
};
