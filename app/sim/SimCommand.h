#pragma once
#include "app/GameHost.h"

#include <iosfwd>
#include <string>

struct SimOptions {
    double hours = 1;
    std::string policies = "greedy";  // comma-separated
    std::string outDir = ".";
    std::string prefs;      // a store to start from, never written; empty: a new player
    HostOptions host;       // content folder, seed, log
    bool terminal = false;  // the error stream is a terminal: show a progress bar
};

// `slapduel sim`: plays each policy for the hours asked, one after another, each
// in its own game from the same start, then writes progress.csv and progress.svg
// to the output folder and one summary line per policy to `out`.
class SimCommand {
public:
    static constexpr double kMaxHours = 1000;

    // The exit status: 0, or 2 (with one line on `err`) when the options are wrong.
    static int run(const SimOptions& options, std::ostream& out, std::ostream& err);

    // Why the options cannot run, or empty.
    static std::string check(const SimOptions& options);
};
