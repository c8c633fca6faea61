#pragma once
#include <cstddef>
#include <string>

struct sqlite3;

namespace eng {

// Finds damage in a store file and mends it without losing anything on disk:
// the damaged file is copied aside under a new name, and what can still be
// read of it is carried into a fresh store that takes its place.
class StoreRepair {
public:
    enum class Verdict { Sound, Damaged, Unknown };
    // SQLite's integrity check; `why` gets its first complaint, or the reason
    // the check could not run (a lock held too long: Unknown).
    static Verdict check(sqlite3* db, std::string& why);

    struct Outcome {
        bool done = false;
        std::string copy;    // where the damaged file was kept
        size_t carried = 0;  // rows read back into the fresh store
        std::string error;   // why the fresh store could not be made (the file is then as it was)
    };
    // `path` must not be open. `createSql` makes the store's table in the fresh file.
    static Outcome repair(const std::string& path, const char* createSql);

    // "prefs.db" -> "prefs.damaged-1.db", the first such name not taken.
    static std::string copyName(const std::string& path);
};

}  // namespace eng
