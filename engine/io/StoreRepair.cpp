#include "engine/io/StoreRepair.h"

#include "engine/io/StoreLock.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string_view>

namespace fs = std::filesystem;

namespace eng {
namespace {

struct DbClose {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtClose {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
struct ValueFree {
    void operator()(sqlite3_value* v) const { sqlite3_value_free(v); }
};
using Db = std::unique_ptr<sqlite3, DbClose>;
using Stmt = std::unique_ptr<sqlite3_stmt, StmtClose>;
using Value = std::unique_ptr<sqlite3_value, ValueFree>;

struct Row {
    int kind = 0;
    Value value;
};
using Rows = std::map<std::string, Row>;

Db openDb(const std::string& path, int flags) {
    sqlite3* raw = nullptr;
    sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    return Db(raw);
}

Stmt prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return nullptr;
    }
    return Stmt(raw);
}

// The page size the file's header gives; 0 when the header is unreadable.
size_t pageSize(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char b[18] = {};
    if (!in.read(reinterpret_cast<char*>(b), sizeof b)) return 0;
    size_t size = (size_t{b[16]} << 8) | b[17];
    return size == 1 ? 65536 : size;
}

// Room left in a working file's name for the "-journal" SQLite puts beside it.
constexpr size_t kJournalRoom = 8;

// `stem` then `tail` in `dir`, the stem cut on a whole UTF-8 character so that
// the name and `reserve` more fit the folder's limit; empty when even the tail does not.
std::string fittedName(const fs::path& dir, const std::string& stem, const std::string& tail, size_t reserve = 0) {
    long longest = ::pathconf(dir.empty() ? "." : dir.c_str(), _PC_NAME_MAX);
    size_t limit = (longest > 0 ? static_cast<size_t>(longest) : 255) - reserve;
    if (tail.size() >= limit) return {};
    size_t keep = std::min(stem.size(), limit - tail.size());
    while (keep > 0 && keep < stem.size() && (static_cast<unsigned char>(stem[keep]) & 0xC0) == 0x80) --keep;
    return (dir / (stem.substr(0, keep) + tail)).string();
}

// A working file beside `file`, its name made to fit.
std::string beside(const std::string& file, const std::string& tail) {
    fs::path p(file);
    return fittedName(p.parent_path(), p.filename().string(), tail, kJournalRoom);
}

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

Rows salvage(const std::string& copy);

// A page cut short reads as zeros past the cut, so rows on it would come back
// filled with zeros: they are read from a copy that ends at the last whole page.
Rows salvageWholePages(const std::string& copy) {
    std::error_code ec;
    size_t size = fs::file_size(copy, ec), page = pageSize(copy);
    if (ec || page == 0 || size % page == 0) return salvage(copy);
    std::string trimmed = beside(copy, ".whole-pages");
    fs::copy_file(copy, trimmed, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::resize_file(trimmed, size - size % page, ec);
    Rows rows = ec ? Rows() : salvage(trimmed);
    fs::remove(trimmed, ec);
    return rows;
}

// Every row the table scan reaches before the damage stops it. In table order a
// later row of a key is the newer one (a damaged index lets duplicates in).
Rows salvage(const std::string& copy) {
    Rows rows;
    Db db = openDb(copy, SQLITE_OPEN_READONLY);
    if (!db) return rows;
    // Lets SQLite read a file shorter than its header says, up to where it ends.
    exec(db.get(), "PRAGMA writable_schema = ON");
    Stmt select = prepare(db.get(), "SELECT key, kind, value FROM prefs ORDER BY rowid");
    if (!select) return rows;
    while (sqlite3_step(select.get()) == SQLITE_ROW) {
        auto key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        if (!key) continue;
        Row row{sqlite3_column_int(select.get(), 1), Value(sqlite3_value_dup(sqlite3_column_value(select.get(), 2)))};
        if (!row.value) continue;
        rows.insert_or_assign(std::string(key, static_cast<size_t>(sqlite3_column_bytes(select.get(), 0))),
                              std::move(row));
    }
    return rows;
}


// Writes `rows` into a new store at `file`; false (with `why`) on any failure.
bool writeFresh(const std::string& file, const char* createSql, const Rows& rows, std::string& why) {
    Db db = openDb(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    auto failed = [&] {
        why = db ? sqlite3_errmsg(db.get()) : "out of memory";
        return false;
    };
    if (!db || sqlite3_errcode(db.get()) != SQLITE_OK) return failed();
    if (!exec(db.get(), createSql) || !exec(db.get(), "BEGIN IMMEDIATE")) return failed();
    Stmt insert = prepare(db.get(), "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)");
    if (!insert) return failed();
    for (auto& [key, row] : rows) {
        sqlite3_bind_text(insert.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(insert.get(), 2, row.kind);
        sqlite3_bind_value(insert.get(), 3, row.value.get());
        if (sqlite3_step(insert.get()) != SQLITE_DONE) return failed();
        sqlite3_reset(insert.get());
    }
    if (!exec(db.get(), "COMMIT")) return failed();
    return true;
}

}  // namespace

StoreRepair::Verdict StoreRepair::check(sqlite3* db, std::string& why) {
    auto failed = [&] {
        why = sqlite3_errmsg(db);
        return (sqlite3_errcode(db) & 0xff) == SQLITE_CORRUPT ? Verdict::Damaged : Verdict::Unknown;
    };
    Stmt s = prepare(db, "PRAGMA integrity_check(1)");
    if (!s || sqlite3_step(s.get()) != SQLITE_ROW) return failed();
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
    std::string_view answer = text ? text : "";
    if (answer == "ok") return Verdict::Sound;
    why = std::string(answer);
    return Verdict::Damaged;
}

std::string StoreRepair::copyName(const std::string& path) {
    fs::path p(path);
    std::string stem = p.stem().string(), ext = p.extension().string();
    for (int n = 1; n <= kMaxCopies; ++n) {
        std::string candidate = fittedName(p.parent_path(), stem, ".damaged-" + std::to_string(n) + ext);
        if (candidate.empty()) return {};
        std::error_code ec;
        if (!fs::exists(candidate, ec) && !ec) return candidate;
        if (ec) return {};
    }
    return {};
}

StoreRepair::Outcome StoreRepair::repair(const std::string& path, const char* createSql, StoreLock& hold) {
    Outcome out;
    out.copy = copyName(path);
    if (out.copy.empty()) {
        out.error = "no name is free beside it for a copy";
        return out;
    }
    std::error_code ec;
    fs::copy_file(path, out.copy, ec);
    if (ec) {
        out.error = "cannot copy it aside to '" + out.copy + "': " + ec.message();
        // A copy cut short by a full disk is no copy.
        fs::remove(out.copy, ec);
        return out;
    }
    // A journal beside the damaged file belongs to it, never to the fresh one.
    std::string journal = path + "-journal";
    bool hasJournal = fs::exists(journal, ec);
    if (hasJournal) {
        std::string journalCopy = beside(out.copy, ".journal");
        fs::copy_file(journal, journalCopy, ec);
        if (ec) {
            out.error = "cannot copy its journal aside: " + ec.message();
            fs::remove(journalCopy, ec);
            fs::remove(out.copy, ec);
            return out;
        }
    }
    Rows rows = salvageWholePages(out.copy);
    std::string fresh = beside(path, ".fresh");
    fs::remove(fresh, ec);
    if (!writeFresh(fresh, createSql, rows, out.error)) {
        out.error = "cannot write a fresh store: " + out.error;
        fs::remove(fresh, ec);
        return out;
    }
    std::string why;
    if (hold.acquire(fresh, why) != StoreLock::Result::Held) {
        out.error = "cannot lock the fresh store: " + why;
        fs::remove(fresh, ec);
        return out;
    }
    if (hasJournal) fs::remove(journal, ec);
    fs::rename(fresh, path, ec);
    if (ec) {
        out.error = "cannot put the fresh store in its place: " + ec.message();
        return out;
    }
    out.done = true;
    out.carried = rows.size();
    return out;
}

}  // namespace eng
