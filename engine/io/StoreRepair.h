#pragma once
#include <cstddef>
#include <string>

struct sqlite3;

namespace eng {

class StoreLock;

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
    // `hold` takes the fresh file before it takes the old one's name, so no other
    // game can start on it in between.
    static Outcome repair(const std::string& path, const char* createSql, StoreLock& hold);

    // "prefs.db" -> "prefs.damaged-1.db", the first such name not taken; a
    // name too long for the folder loses the end of its stem. Empty when no
    // such name can be had.
    static std::string copyName(const std::string& path);
    // Copies kept beside one store before the game gives up looking for a free name.
    static constexpr int kMaxCopies = 1000;
};

}  // namespace eng
