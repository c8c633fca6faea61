#pragma once
#include <sqlite3.h>

#include <chrono>
#include <string>
#include <thread>

// A second connection to a store file, as another program holding or reading
// it would keep.
struct OtherConnection {
    sqlite3* db = nullptr;
    explicit OtherConnection(const std::string& file) { sqlite3_open(file.c_str(), &db); }
    ~OtherConnection() { sqlite3_close(db); }
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;
    bool exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    // Ends its transaction after `ms` on a thread of its own.
    std::thread endLater(int ms) {
        return std::thread([this, ms] {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            exec("COMMIT");
        });
    }
};
