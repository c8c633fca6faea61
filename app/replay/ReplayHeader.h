#pragma once
#include "engine/io/Prefs.h"

#include <cstdint>
#include <string>
#include <vector>

// One of the save's records as a replay keeps it: missing, or its kind and value.
struct ReplayRecord {
    std::string key;
    bool present = false;
    eng::PrefKind kind = eng::PrefKind::Text;
    std::string value;  // the text; an int or a float as its shortest decimal
};

// What a replay starts from: everything besides the input that decides the game.
struct ReplayHeader {
    static constexpr int kVersion = 2;
    int version = kVersion;
    std::string build;  // the build that recorded it
    uint32_t seed = 1;
    std::string ads;                    // the advertising policy; empty: the stand-in's default
    bool loadingScene = false;          // the game began in the loading scene (as the window does)
    float autosave = 30;                // seconds between saves
    int64_t start = 0;                  // the frame the recording begins after (0: at boot)
    std::vector<ReplayRecord> records;  // the five records of the save, as they were loaded

    // This build's id, written into every recording.
    static const char* thisBuild();
    // The five record keys, in the order a replay lists them.
    static const std::vector<std::string>& recordKeys();

    // The five records as the store holds them now (unflushed changes included);
    // `into` keeps its room.
    static void readStore(const eng::Prefs& prefs, std::vector<ReplayRecord>& into);
    // Puts `records` into `prefs` (a fresh store), leaving missing ones out.
    static void writeStore(const std::vector<ReplayRecord>& records, eng::Prefs& prefs);
};
