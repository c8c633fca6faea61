#pragma once
#include "engine/io/Prefs.h"

#include <iosfwd>
#include <string>
#include <vector>

// `slapduel prefs FILE ...`: reads and changes one preference store through
// the game's own store code, so saves can be read and prepared by hand.
class PrefsTool {
public:
    // `action` is list, get, set or delete; `args` what follows it.
    // Exit status: 0 done, 1 key absent or the store could not be written, 2 bad use.
    static int run(const std::string& file, const std::string& action, const std::vector<std::string>& args,
                   eng::PrefKind kind, std::ostream& out, std::ostream& err);
};
