#pragma once
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/StoreLock.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

enum class PrefKind { Text = 0, Int = 1, Float = 2 };

// One stored key with its kind; only the field of its kind is meaningful.
struct PrefEntry {
    std::string key;
    PrefKind kind = PrefKind::Text;
    std::string text;
    int intValue = 0;
    float floatValue = 0;
};

// A key held as something other than a text, for a reader that expected one.
struct PrefOther {
    std::string kind;  // "an int", "a float", or the unknown kind's number
    std::string text;  // the value written out
};

// Key-value store of texts, ints and floats kept in an SQLite file. Changes
// live in memory until flush(), which writes them all in one transaction: the
// file always holds the last successful flush, never part of one. Unflushed
// changes are dropped when the store goes away.
//
// A file that is not a store of ours (not a database, or another program's) is
// never written: the store then runs in memory and ok() turns false.
//
// The game opens its store Exclusive: one process holds it at a time (another
// gets its values but never writes), and a store SQLite finds damaged is copied
// aside and replaced by a fresh one holding what could be read of it. Tools
// open it Shared and leave a damaged file alone.
class Prefs {
public:
    enum class Access { Shared, Exclusive };

    // Empty path: an in-memory store that is never written anywhere.
    explicit Prefs(std::string path, Access access = Access::Shared);
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // False when the file could not be opened as a store; error() says why.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& path() const { return path_; }
    // Whether changes reach the file: it opened, and the last flush (if any) worked.
    bool saving() const { return error_.empty() && flushError_.empty(); }
    // Why changes do not reach the file, for the player; empty while they do.
    const std::string& problem() const { return error_.empty() ? flushError_ : error_; }
    // What opening had to mend (a damaged file copied aside); empty when nothing.
    const std::string& repairNote() const { return repairNote_; }
    // Whether that mending found nothing it could read back: the game starts afresh.
    bool repairCarriedNothing() const { return carriedNothing_; }

    // Reads see unflushed changes. A key of another kind reads as missing.
    std::string getString(std::string_view key) const;
    int getInt(std::string_view key) const;
    // The lowest float when the key is missing.
    float getFloat(std::string_view key) const;
    bool hasKey(std::string_view key) const;
    // What an int, a float or a row of a kind this store does not know holds
    // under KEY, so that a reader expecting a text can keep a copy of it;
    // nothing for a text or a missing key.
    std::optional<PrefOther> otherThanText(std::string_view key) const;

    // Setting a key of another kind replaces it.
    void setString(std::string_view key, std::string_view value);
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void deleteKey(std::string_view key);

    // Every key, sorted, with its kind and value.
    std::vector<PrefEntry> keys() const;
    bool hasPendingChanges() const { return pendingCount_ > 0; }

    // Writes every pending change in one transaction. On failure logs an error,
    // leaves the file as the previous flush left it and keeps the changes pending.
    bool flush();
    // Flushes that wrote to the file since it opened. A front end that copies
    // the file elsewhere after each save watches it: neither the file's size
    // nor its time need change between two saves.
    long writes() const { return writes_; }

    // Tests: called before each statement of a flush with its 1-based index
    // (1 is the transaction's start, the last is its commit); returning false
    // makes that statement fail.
    void setFlushHook(std::function<bool(int statement)> hook) { flushHook_ = std::move(hook); }

    // How long a statement waits for another connection's lock before failing.
    void setBusyTimeout(int millis);

    static constexpr float kMissingFloat = std::numeric_limits<float>::lowest();
    // Long enough for a reader or another program's write to finish, short
    // enough that a save stuck behind a held lock does not freeze the game.
    static constexpr int kBusyMillis = 3000;

private:
    struct SqlClose {
        void operator()(sqlite3* db) const;
        void operator()(sqlite3_stmt* s) const;
    };
    using Db = std::unique_ptr<sqlite3, SqlClose>;
    using Stmt = std::unique_ptr<sqlite3_stmt, SqlClose>;

    enum class Opened { Good, Damaged, Failed };
    void open();
    // Opens the file and reads it in; `damage` says what is wrong when the answer is Damaged.
    Opened openFile(bool readOnly, std::string& damage);
    // False when the store is not ours to write (another holder, or no lock to be had).
    bool lockStore();
    bool repair(const std::string& damage);
    // Opens at a save a file that was held by another connection at start; false while it
    // cannot be, or when it holds progress the game never read (then it stays unwritten).
    bool reopen();
    bool prepare(const char* sql, Stmt& out);
    bool corrupt() const;
    Opened failOrDamaged();
    Opened ensureTable(bool readOnly);
    Opened loadAll();
    void closeDb();
    bool runFlushStatement(sqlite3_stmt* s, int index, std::string& why);
    void failOpen(std::string why);
    // The entry under KEY, made when missing; kept entries are reused so that
    // a save of known keys allocates nothing.
    PrefEntry& put(std::string_view key, PrefKind kind);
    void markPending(std::string_view key);
    void clearPending();
    const PrefEntry* lookup(std::string_view key, PrefKind kind) const;

    std::string path_;
    Access access_;
    std::string error_;
    std::string flushError_;
    std::string repairNote_;
    bool carriedNothing_ = false;
    bool retryOpen_ = false;
    int busyMillis_ = kBusyMillis;
    StoreLock lock_;
    Db db_;
    Stmt begin_, commit_, rollback_, upsert_, erase_;
    std::map<std::string, PrefEntry, std::less<>> values_;
    // Rows of kinds this store does not know: read as missing, replaced by a set.
    std::map<std::string, PrefOther, std::less<>> unknownKinds_;
    // Keys changed or deleted since the last flush are marked true; a flush
    // clears the marks and keeps the keys, so marking one again allocates nothing.
    std::map<std::string, bool, std::less<>> pending_;
    size_t pendingCount_ = 0;
    std::function<bool(int)> flushHook_;
    long writes_ = 0;
};

}  // namespace eng
