#pragma once
#include <string>

namespace eng {

// Key-value store of texts, ints and floats on SQLite (placeholder until the store lands).
class Prefs {
public:
    explicit Prefs(std::string path) : path_(std::move(path)) {}

private:
    std::string path_;
};

}  // namespace eng
