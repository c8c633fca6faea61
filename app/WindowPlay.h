#pragma once
#include "app/GameHost.h"

#include <iosfwd>
#include <string>

// `slapduel` and `slapduel play`: the game in a window until the player quits
// it (or `seconds` of real time pass, when above 0); the quit saves. Says on
// `out` where the save is, how to quit and whether there is sound. Returns 1,
// telling how to take screenshots instead, when no window can be opened.
// `renderer` names the window's renderer (automatic, software, opengl). The last
// minutes of play are kept in memory and written beside the save when the game
// logs an error or ends with its progress not saved; with `recordPath` the whole
// game is recorded there too.
int playInWindow(const HostOptions& options, double seconds, const std::string& recordPath,
                 const std::string& renderer, std::ostream& out,
                 std::ostream& err);
