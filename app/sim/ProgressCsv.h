#pragma once
#include "app/sim/SimTrace.h"

#include <iosfwd>
#include <vector>

// The simulator's table: a header, then one line per minute of play; with
// more than one run, a first column names the policy and the runs follow each other.
class ProgressCsv {
public:
    static void write(std::ostream& out, const std::vector<SimTrace>& runs);
};
