/*
 * Holds the preference values in a map and mirrors them to an SQLite table. The constructor opens
 * the file; openFile checks the table, then the whole file, loads the rows and prepares the
 * statements of a flush. From then on gets and sets work in memory, while pending_ marks the
 * changed keys, and flush turns the marks into upserts and deletes inside one transaction. A null
 * db_ means nothing can be saved: error_ then says why, except for an empty path, where it stays
 * empty.
 */
#include "engine/io/Prefs.h"

#include <charconv>
#include <filesystem>

#include "engine/Log.h"
#include "engine/compat/FloatChars.h"
#include "engine/io/StoreRepair.h"

#include <sqlite3.h>

namespace eng {

void Prefs::SqlClose::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void Prefs::SqlClose::operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }

namespace fs = std::filesystem;

namespace {
// `value` has no declared type, so SQLite stores what is bound without converting it: the text
// "007" stays a text.
constexpr const char* kCreateTable = "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";
}

Prefs::Prefs(std::string path, Access access) : path_(std::move(path)), access_(access) {
    if (!path_.empty()) open();
}

// Members go in reverse order of declaration: the statements, then the connection, and only then
// lock_, so the file is closed while lock_ still exists.
Prefs::~Prefs() = default;

void Prefs::closeDb() {
    begin_.reset();
    commit_.reset();
    rollback_.reset();
    upsert_.reset();
    erase_.reset();
    db_.reset();
}

// Leaves the store running in memory only. `why` is a copy because callers pass sqlite3_errmsg,
// whose text belongs to the connection closed here; the error code too has to be read before
// closeDb.
void Prefs::failOpen(std::string why) {
    // Another connection holding the file past the wait is gone a moment later: the game opens it at its next save.
    retryOpen_ = access_ == Access::Exclusive && db_ && (sqlite3_errcode(db_.get()) & 0xff) == SQLITE_BUSY;
    error_ = "cannot use '" + path_ + "' as the preference store: " + why;
    if (retryOpen_) error_ += "; the next save tries again";
    Log::errorf("prefs: {}; running without saving, the file is left as it is", error_);
    closeDb();
    values_.clear();
}

// Kept in busyMillis_ as well, so that a connection opened later, as by reopen, waits just as
// long.
void Prefs::setBusyTimeout(int millis) {
    busyMillis_ = millis;
    if (db_) sqlite3_busy_timeout(db_.get(), millis);
}

void Prefs::open() {
    // The lock comes before the file is opened for writing. On false, lockStore has already set
    // the error and loaded what it could.
    if (access_ == Access::Exclusive && !lockStore()) return;
    std::string damage;
    Opened opened = openFile(false, damage);
    if (opened == Opened::Damaged && access_ == Access::Exclusive) {
        if (!repair(damage)) return;  // it said why
        opened = openFile(false, damage);
    }
    if (opened == Opened::Damaged) failOpen("the file is damaged: " + damage);
}

bool Prefs::lockStore() {
    std::string why;
    switch (lock_.acquire(path_, why)) {
        case StoreLock::Result::Held: return true;
        case StoreLock::Result::Failed: failOpen(why); return false;
        case StoreLock::Result::Busy: break;
    }
    // Another copy of the game holds it: start from its progress, never write.
    std::string damage;
    // After a good read the values stay in values_ when the connection closes, so gets work while
    // a flush fails on the null db_.
    Opened opened = openFile(true, damage);
    retryOpen_ = false;  // the other copy keeps it: this one never writes
    if (opened == Opened::Failed) return false;
    if (opened == Opened::Damaged) values_.clear();
    closeDb();
    error_ = "another copy of the game is using '" + path_ + "'";
    Log::errorf("prefs: {}; this one runs without saving", error_);
    return false;
}

bool Prefs::repair(const std::string& damage) {
    // Our connection is closed before StoreRepair works on the file, and rows from a load that
    // broke off are dropped.
    closeDb();
    values_.clear();
    // Through a link the file itself is mended, never the link replaced by a copy.
    std::error_code ec;
    fs::path real = fs::canonical(path_, ec);
    StoreRepair::Outcome out = StoreRepair::repair(ec ? path_ : real.string(), kCreateTable, lock_);
    if (!out.done) {
        failOpen("the file is damaged (" + damage + ") and " + out.error);
        return false;
    }
    repairNote_ = "the store '" + path_ + "' was damaged (" + damage + "); it is kept as '" + out.copy + "' and ";
    repairNote_ += out.carried == 0 ? std::string("nothing in it could be read back: the game starts afresh")
                                    : std::to_string(out.carried) + " records were read back into a fresh store";
    carriedNothing_ = out.carried == 0;
    Log::errorf("prefs: {}", repairNote_);
    return true;
}

Prefs::Opened Prefs::openFile(bool readOnly, std::string& damage) {
    sqlite3* raw = nullptr;
    int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(path_.c_str(), &raw, flags, nullptr);
    // SQLite can hand back a connection even when opening fails; owning it at once gets it closed
    // and lets failOpen read its error code.
    db_.reset(raw);
    if (rc != SQLITE_OK) {
        failOpen(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
        return Opened::Failed;
    }
    sqlite3_busy_timeout(raw, busyMillis_);
    Opened opened = ensureTable(readOnly);
    if (opened == Opened::Good) {
        // The table is read in full only after the whole file checks out.
        switch (StoreRepair::check(db_.get(), damage)) {
            case StoreRepair::Verdict::Sound: opened = loadAll(); break;
            case StoreRepair::Verdict::Damaged: opened = Opened::Damaged; break;
            case StoreRepair::Verdict::Unknown: failOpen(damage); return Opened::Failed;
        }
    }
    if (opened == Opened::Damaged && damage.empty()) damage = sqlite3_errmsg(db_.get());
    if (opened != Opened::Good || readOnly) return opened;
    // BEGIN IMMEDIATE asks for the write lock at once, so a file another connection is writing
    // fails a flush at its first statement, not midway.
    if (!prepare("BEGIN IMMEDIATE", begin_) || !prepare("COMMIT", commit_) || !prepare("ROLLBACK", rollback_) ||
        !prepare("INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", upsert_) ||
        !prepare("DELETE FROM prefs WHERE key = ?1", erase_)) {
        failOpen(sqlite3_errmsg(db_.get()));
        return Opened::Failed;
    }
    return Opened::Good;
}

bool Prefs::prepare(const char* sql, Stmt& out) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db_.get(), sql, -1, &raw, nullptr);
    out.reset(raw);
    return rc == SQLITE_OK;
}

// The low byte is the primary code: an extended 267 gives 11, SQLITE_CORRUPT. A file that is no
// database reports SQLITE_NOTADB instead, so ensureTable answers Failed and the file is not
// mended.
bool Prefs::corrupt() const { return (sqlite3_errcode(db_.get()) & 0xff) == SQLITE_CORRUPT; }

// Failed after failOpen, Damaged (the connection still open) when SQLite says the file is corrupt.
Prefs::Opened Prefs::failOrDamaged() {
    if (corrupt()) return Opened::Damaged;
    failOpen(sqlite3_errmsg(db_.get()));
    return Opened::Failed;
}

Prefs::Opened Prefs::ensureTable(bool readOnly) {
    // Reading the schema is the first touch of the file: a file that is not a
    // database fails here, before anything could be written to it.
    Stmt schema;
    if (!prepare("SELECT type, name FROM sqlite_master", schema)) return failOrDamaged();
    bool hasPrefs = false;
    bool hasOther = false;
    int rc;
    while ((rc = sqlite3_step(schema.get())) == SQLITE_ROW) {
        auto type = reinterpret_cast<const char*>(sqlite3_column_text(schema.get(), 0));
        auto name = reinterpret_cast<const char*>(sqlite3_column_text(schema.get(), 1));
        std::string_view t = type ? type : "";
        std::string_view n = name ? name : "";
        if (t == "table" && n == "prefs") hasPrefs = true;
        else if (t == "table") hasOther = true;
    }
    if (rc != SQLITE_DONE) return failOrDamaged();
    if (hasPrefs) return Opened::Good;
    // A database with tables but no prefs belongs to something else; one with no tables at all
    // counts as a new store and gets the table below.
    if (hasOther) {
        failOpen("the database holds other data");
        return Opened::Failed;
    }
    // A reader of a store not written yet sees it empty.
    if (readOnly) return Opened::Good;
    Stmt create;
    if (!prepare(kCreateTable, create) || sqlite3_step(create.get()) != SQLITE_DONE) return failOrDamaged();
    return Opened::Good;
}

Prefs::Opened Prefs::loadAll() {
    Stmt select;
    if (!prepare("SELECT key, kind, value FROM prefs", select)) return failOrDamaged();
    sqlite3_stmt* s = select.get();
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        PrefEntry e;
        auto key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        // The length is asked for after the text, so it counts the UTF-8 bytes of that same text,
        // and a zero byte inside a key survives.
        e.key.assign(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
        int kind = sqlite3_column_int(s, 1);
        switch (kind) {
            case static_cast<int>(PrefKind::Text): {
                auto text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
                e.kind = PrefKind::Text;
                e.text.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 2)));
                break;
            }
            case static_cast<int>(PrefKind::Int):
                e.kind = PrefKind::Int;
                e.intValue = static_cast<int>(sqlite3_column_int64(s, 2));
                break;
            case static_cast<int>(PrefKind::Float):
                e.kind = PrefKind::Float;
                e.floatValue = static_cast<float>(sqlite3_column_double(s, 2));
                break;
            default: {
                Log::errorf("prefs: key '{}' in '{}' has unknown kind {}; ignored", e.key, path_, kind);
                auto text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
                std::string value(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 2)));
                // Remembered only for otherThanText. `continue` keeps the key out of values_, and
                // a flush leaves its row alone until the key is set or deleted.
                unknownKinds_.insert_or_assign(e.key, PrefOther{"kind " + std::to_string(kind), std::move(value)});
                continue;
            }
        }
        // The map key is copied first because the entry, with its own key, is moved in the same
        // call.
        std::string k = e.key;
        values_.insert_or_assign(std::move(k), std::move(e));
    }
    if (rc != SQLITE_DONE) return failOrDamaged();
    return Opened::Good;
}

// Finds the key without building a std::string, as the map compares with std::less<>. Another kind
// answers null like a missing key: after setInt("a", 3), getString("a") is empty and getInt("a")
// is 3.
const PrefEntry* Prefs::lookup(std::string_view key, PrefKind kind) const {
    auto it = values_.find(key);
    if (it == values_.end() || it->second.kind != kind) return nullptr;
    return &it->second;
}

std::string Prefs::getString(std::string_view key) const {
    const PrefEntry* e = lookup(key, PrefKind::Text);
    return e ? e->text : std::string();
}

int Prefs::getInt(std::string_view key) const {
    const PrefEntry* e = lookup(key, PrefKind::Int);
    return e ? e->intValue : 0;
}

float Prefs::getFloat(std::string_view key) const {
    const PrefEntry* e = lookup(key, PrefKind::Float);
    return e ? e->floatValue : kMissingFloat;
}

// Holds for a key of whichever known kind, so it can be true while getString finds nothing; keys
// in unknownKinds_ do not count.
bool Prefs::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::optional<PrefOther> Prefs::otherThanText(std::string_view key) const {
    if (auto u = unknownKinds_.find(key); u != unknownKinds_.end()) return u->second;
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    const PrefEntry& e = it->second;
    switch (e.kind) {
        case PrefKind::Text: return std::nullopt;
        case PrefKind::Int: return PrefOther{"an int", std::to_string(e.intValue)};
        case PrefKind::Float: {
            return PrefOther{"a float", compat::floatText(e.floatValue)};
        }
    }
    return std::nullopt;
}

// Readies the entry for the setters, which write the value through the returned reference. The key
// is marked even when the new value equals the old, so the next flush writes it again.
PrefEntry& Prefs::put(std::string_view key, PrefKind kind) {
    if (auto u = unknownKinds_.find(key); u != unknownKinds_.end()) unknownKinds_.erase(u);
    markPending(key);
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), PrefEntry{}).first;
        it->second.key = key;
    }
    PrefEntry& e = it->second;
    // A replaced value leaves nothing of the old one behind; the text keeps its room.
    e.kind = kind;
    e.text.clear();
    e.intValue = 0;
    e.floatValue = 0;
    return e;
}

void Prefs::markPending(std::string_view key) {
    auto it = pending_.find(key);
    if (it == pending_.end()) it = pending_.emplace(std::string(key), false).first;
    // Counts keys, not calls: setting "a" twice and "b" once gives 2.
    if (!it->second) ++pendingCount_;
    it->second = true;
}

void Prefs::setString(std::string_view key, std::string_view value) { put(key, PrefKind::Text).text.assign(value); }

void Prefs::setInt(std::string_view key, int value) { put(key, PrefKind::Int).intValue = value; }

void Prefs::setFloat(std::string_view key, float value) { put(key, PrefKind::Float).floatValue = value; }

void Prefs::deleteKey(std::string_view key) {
    auto u = unknownKinds_.find(key);
    auto it = values_.find(key);
    // Deleting a key that is not there marks nothing, so it causes no write.
    if (u == unknownKinds_.end() && it == values_.end()) return;
    if (u != unknownKinds_.end()) unknownKinds_.erase(u);
    if (it != values_.end()) values_.erase(it);
    // Marked but absent from values_: this is how flush knows to send a DELETE.
    markPending(key);
}

// Copies from values_ alone, so rows of unknown kinds are not listed.
std::vector<PrefEntry> Prefs::keys() const {
    std::vector<PrefEntry> out;
    out.reserve(values_.size());
    for (auto& [k, e] : values_) out.push_back(e);
    return out;
}

void Prefs::clearPending() {
    for (auto& [key, marked] : pending_) marked = false;
    pendingCount_ = 0;
}

bool Prefs::runFlushStatement(sqlite3_stmt* s, int index, std::string& why) {
    if (flushHook_ && !flushHook_(index)) {
        why = "stopped by the flush hook";
        return false;
    }
    int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE) why = sqlite3_errmsg(db_.get());
    // Reset readies the statement for the next key. The bindings go too, since they point into the
    // maps' strings, which may change after the flush. The message is taken before this because
    // later calls can replace it.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc == SQLITE_DONE;
}

// Called by flush, with the game's values set aside so that openFile loads into an empty map. If
// the file turns out to hold values, the connection is closed again and, with retryOpen_ false,
// later flushes do not come back here.
bool Prefs::reopen() {
    retryOpen_ = false;
    auto played = std::move(values_);
    values_.clear();
    error_.clear();
    std::string damage;
    Opened opened = openFile(false, damage);
    bool holdsProgress = opened == Opened::Good && !values_.empty();
    if (holdsProgress) {
        // The game started from nothing; what the file holds is the player's and stays as it is.
        closeDb();
        error_ = "the game started before it could read '" + path_ +
                 "' (another program held it); the progress in it is kept as it is: start the game again to go on "
                 "from it";
        Log::errorf("prefs: {}", error_);
    } else if (opened == Opened::Damaged) {
        failOpen("the file is damaged: " + damage);
    }
    // However the opening went, the game goes on with its own values; only what came from the file
    // has been cleared.
    values_ = std::move(played);
    if (!db_) return false;
    Log::infof("prefs: '{}' opened at last; saving from now on", path_);
    // The file holds none of these values, so each has to be written, whatever its mark was.
    for (auto& [key, e] : values_) markPending(key);
    return true;
}

bool Prefs::flush() {
    if (!db_ && retryOpen_) reopen();
    if (!db_) {
        // With no path the marks are dropped and the flush counts as good, but writes_ stays as it
        // is.
        if (path_.empty()) {
            clearPending();
            return true;
        }
        Log::errorf("prefs: changes not saved: {}", error_);
        return false;
    }
    if (pendingCount_ == 0) return true;

    // Statements are numbered from 1: two changed keys give BEGIN 1, the keys 2 and 3, and COMMIT
    // 4.
    int index = 1;
    std::string why;
    bool good = runFlushStatement(begin_.get(), index, why);
    for (auto it = pending_.begin(); good && it != pending_.end(); ++it) {
        if (!it->second) continue;
        const std::string& key = it->first;
        auto found = values_.find(key);
        sqlite3_stmt* s = found == values_.end() ? erase_.get() : upsert_.get();
        // Both statements take the key as ?1. SQLITE_STATIC makes no copy: the strings stay put in
        // the maps until the statement has run.
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (found != values_.end()) {
            const PrefEntry& e = found->second;
            sqlite3_bind_int(s, 2, static_cast<int>(e.kind));
            switch (e.kind) {
                case PrefKind::Text:
                    sqlite3_bind_text(s, 3, e.text.data(), static_cast<int>(e.text.size()), SQLITE_STATIC);
                    break;
                case PrefKind::Int: sqlite3_bind_int(s, 3, e.intValue); break;
                // A float widens to double without loss, and loadAll narrows it back.
                case PrefKind::Float: sqlite3_bind_double(s, 3, e.floatValue); break;
            }
        }
        good = runFlushStatement(s, ++index, why);
    }
    if (good) good = runFlushStatement(commit_.get(), ++index, why);
    if (!good) {
        // Autocommit is off only inside a transaction. It is on when BEGIN itself failed or SQLite
        // has already rolled back, and a ROLLBACK would then be an error. This one bypasses
        // runFlushStatement, so the hook cannot stop it.
        if (!sqlite3_get_autocommit(db_.get())) {
            sqlite3_step(rollback_.get());
            sqlite3_reset(rollback_.get());
        }
        Log::errorf("prefs: flush to '{}' failed at statement {}: {}; the file keeps the previous flush", path_,
                    index, why);
        flushError_ = "saving to '" + path_ + "' failed (" + why + "); the next save tries again";
        return false;
    }
    // Only after the commit: on the failing path above the marks stay, and the next flush sends
    // the same keys again.
    clearPending();
    flushError_.clear();
    ++writes_;
    return true;
}

}  // namespace eng
