#include "engine/io/Prefs.h"

#include <charconv>

#include "engine/Log.h"

#include <sqlite3.h>

namespace eng {

void Prefs::SqlClose::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void Prefs::SqlClose::operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }

Prefs::Prefs(std::string path) : path_(std::move(path)) {
    if (!path_.empty()) open();
}

Prefs::~Prefs() = default;

void Prefs::failOpen(std::string why) {
    error_ = "cannot use '" + path_ + "' as the preference store: " + why;
    Log::errorf("prefs: {}; running without saving, the file is left as it is", error_);
    begin_.reset();
    commit_.reset();
    rollback_.reset();
    upsert_.reset();
    erase_.reset();
    db_.reset();
    values_.clear();
}

bool Prefs::open() {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);
    if (rc != SQLITE_OK) {
        failOpen(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
        return false;
    }
    if (!ensureTable() || !loadAll()) return false;
    if (!prepare("BEGIN IMMEDIATE", begin_) || !prepare("COMMIT", commit_) || !prepare("ROLLBACK", rollback_) ||
        !prepare("INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", upsert_) ||
        !prepare("DELETE FROM prefs WHERE key = ?1", erase_)) {
        failOpen(sqlite3_errmsg(db_.get()));
        return false;
    }
    return true;
}

bool Prefs::prepare(const char* sql, Stmt& out) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db_.get(), sql, -1, &raw, nullptr);
    out.reset(raw);
    return rc == SQLITE_OK;
}

bool Prefs::ensureTable() {
    // Reading the schema is the first touch of the file: a file that is not a
    // database fails here, before anything could be written to it.
    Stmt schema;
    if (!prepare("SELECT type, name FROM sqlite_master", schema)) {
        failOpen(sqlite3_errmsg(db_.get()));
        return false;
    }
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
    if (rc != SQLITE_DONE) {
        failOpen(sqlite3_errmsg(db_.get()));
        return false;
    }
    if (hasPrefs) return true;
    if (hasOther) {
        failOpen("the database holds other data");
        return false;
    }
    Stmt create;
    if (!prepare("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)", create) ||
        sqlite3_step(create.get()) != SQLITE_DONE) {
        failOpen(sqlite3_errmsg(db_.get()));
        return false;
    }
    return true;
}

bool Prefs::loadAll() {
    Stmt select;
    if (!prepare("SELECT key, kind, value FROM prefs", select)) {
        failOpen(sqlite3_errmsg(db_.get()));
        return false;
    }
    sqlite3_stmt* s = select.get();
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        PrefEntry e;
        auto key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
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
                unknownKinds_.insert_or_assign(e.key, PrefOther{"kind " + std::to_string(kind), std::move(value)});
                continue;
            }
        }
        std::string k = e.key;
        values_.insert_or_assign(std::move(k), std::move(e));
    }
    if (rc != SQLITE_DONE) {
        failOpen(sqlite3_errmsg(db_.get()));
        return false;
    }
    return true;
}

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
            char buf[32];
            auto r = std::to_chars(buf, buf + sizeof buf, e.floatValue);
            return PrefOther{"a float", std::string(buf, r.ptr)};
        }
    }
    return std::nullopt;
}

void Prefs::put(std::string_view key, PrefEntry entry) {
    if (auto u = unknownKinds_.find(key); u != unknownKinds_.end()) unknownKinds_.erase(u);
    entry.key = std::string(key);
    values_.insert_or_assign(std::string(key), std::move(entry));
    pending_.emplace(key);
}

void Prefs::setString(std::string_view key, std::string_view value) {
    PrefEntry e;
    e.kind = PrefKind::Text;
    e.text = std::string(value);
    put(key, std::move(e));
}

void Prefs::setInt(std::string_view key, int value) {
    PrefEntry e;
    e.kind = PrefKind::Int;
    e.intValue = value;
    put(key, std::move(e));
}

void Prefs::setFloat(std::string_view key, float value) {
    PrefEntry e;
    e.kind = PrefKind::Float;
    e.floatValue = value;
    put(key, std::move(e));
}

void Prefs::deleteKey(std::string_view key) {
    auto u = unknownKinds_.find(key);
    auto it = values_.find(key);
    if (u == unknownKinds_.end() && it == values_.end()) return;
    if (u != unknownKinds_.end()) unknownKinds_.erase(u);
    if (it != values_.end()) values_.erase(it);
    pending_.emplace(key);
}

std::vector<PrefEntry> Prefs::keys() const {
    std::vector<PrefEntry> out;
    out.reserve(values_.size());
    for (auto& [k, e] : values_) out.push_back(e);
    return out;
}

bool Prefs::runFlushStatement(sqlite3_stmt* s, int index, std::string& why) {
    if (flushHook_ && !flushHook_(index)) {
        why = "stopped by the flush hook";
        return false;
    }
    int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE) why = sqlite3_errmsg(db_.get());
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc == SQLITE_DONE;
}

bool Prefs::flush() {
    if (!db_) {
        if (path_.empty()) {
            pending_.clear();
            return true;
        }
        Log::errorf("prefs: changes not saved: {}", error_);
        return false;
    }
    if (pending_.empty()) return true;

    int index = 1;
    std::string why;
    bool good = runFlushStatement(begin_.get(), index, why);
    for (auto it = pending_.begin(); good && it != pending_.end(); ++it) {
        const std::string& key = *it;
        auto found = values_.find(key);
        sqlite3_stmt* s = found == values_.end() ? erase_.get() : upsert_.get();
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (found != values_.end()) {
            const PrefEntry& e = found->second;
            sqlite3_bind_int(s, 2, static_cast<int>(e.kind));
            switch (e.kind) {
                case PrefKind::Text:
                    sqlite3_bind_text(s, 3, e.text.data(), static_cast<int>(e.text.size()), SQLITE_STATIC);
                    break;
                case PrefKind::Int: sqlite3_bind_int(s, 3, e.intValue); break;
                case PrefKind::Float: sqlite3_bind_double(s, 3, e.floatValue); break;
            }
        }
        good = runFlushStatement(s, ++index, why);
    }
    if (good) good = runFlushStatement(commit_.get(), ++index, why);
    if (!good) {
        if (!sqlite3_get_autocommit(db_.get())) {
            sqlite3_step(rollback_.get());
            sqlite3_reset(rollback_.get());
        }
        Log::errorf("prefs: flush to '{}' failed at statement {}: {}; the file keeps the previous flush", path_,
                    index, why);
        return false;
    }
    pending_.clear();
    return true;
}

}  // namespace eng
