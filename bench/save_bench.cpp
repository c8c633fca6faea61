// A full save of a running game (every record written out and the store
// flushed to its file) against one bare SQLite transaction that writes the
// same rows to a file of the same table in the same folder.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include "game/boot/GameBoot.h"
#include "game/data/CtrPersistence.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/io/Prefs.h"

namespace {

// A folder of its own next to the other temporary files, gone with the benchmark.
struct Scratch {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("save-bench-" + std::to_string(getpid()));
    Scratch() { std::filesystem::create_directories(dir); }
    ~Scratch() { std::filesystem::remove_all(dir); }
};

Scratch& scratch() {
    static Scratch s;
    return s;
}

// The game after ten seconds of play, with its store in a file.
std::unique_ptr<eng::Engine> runningGame() {
    eng::Log::setConsole(false);
    eng::EngineConfig config;
    config.contentDir = SLAP_CONTENT_DIR;
    config.prefsPath = (scratch().dir / "game.db").string();
    config.seed = 7;
    auto engine = GameBoot::makeEngine(config);
    GameBoot::openStore(*engine, true);
    if (!GameBoot::loadMainScene(*engine)) return nullptr;
    for (int i = 0; i < 600; ++i) engine->tick(1.0f / 60);
    return engine;
}

void saveAndFlush(benchmark::State& state) {
    auto engine = runningGame();
    if (!engine) {
        state.SkipWithError("no main scene in the content");
        return;
    }
    for (auto _ : state) CtrPersistence::instance()->save("");
    if (!engine->prefs().saving()) state.SkipWithError(engine->prefs().problem().c_str());
}

struct Row {
    std::string key, value;
};

// What a full save writes, read back from the game's store after one.
std::vector<Row> savedRows() {
    auto engine = runningGame();
    std::vector<Row> rows;
    if (!engine) return rows;
    CtrPersistence::instance()->save("");
    for (std::string_view key : {CtrPersistence::playerKey, CtrPersistence::GuideKey, CtrPersistence::SkinKey,
                                 CtrPersistence::FansKey, CtrPersistence::nameKey})
        rows.push_back({std::string(key), engine->prefs().getString(key)});
    return rows;
}

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

void bareTransaction(benchmark::State& state) {
    const std::vector<Row> rows = savedRows();
    std::string file = (scratch().dir / "bare.db").string();
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    if (rows.empty() || sqlite3_open(file.c_str(), &db) != SQLITE_OK ||
        !exec(db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)") ||
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, 0, ?2)", -1, &insert,
                           nullptr) != SQLITE_OK) {
        state.SkipWithError("no bare store to write to");
        sqlite3_close(db);
        return;
    }
    bool ok = true;
    for (auto _ : state) {
        ok = exec(db, "BEGIN IMMEDIATE") && ok;
        for (const Row& r : rows) {
            sqlite3_bind_text(insert, 1, r.key.data(), static_cast<int>(r.key.size()), SQLITE_STATIC);
            sqlite3_bind_text(insert, 2, r.value.data(), static_cast<int>(r.value.size()), SQLITE_STATIC);
            ok = sqlite3_step(insert) == SQLITE_DONE && ok;
            sqlite3_reset(insert);
        }
        ok = exec(db, "COMMIT") && ok;
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
    if (!ok) state.SkipWithError("a bare write failed");
    size_t bytes = 0;
    for (const Row& r : rows) bytes += r.key.size() + r.value.size();
    state.counters["bytes"] = static_cast<double>(bytes);
}

BENCHMARK(bareTransaction)->Unit(benchmark::kMicrosecond);
BENCHMARK(saveAndFlush)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
