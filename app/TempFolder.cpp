/*
 * Makes a uniquely named folder in the constructor and deletes it in remove(), which the
 * destructor also calls. An empty path_ stands for "no folder" throughout, with problem_ holding
 * the reason when making it failed.
 */
#include "app/TempFolder.h"

#include <cstdlib>
#include <random>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Random names tried before giving up: one already taken is drawn again.
constexpr int kTries = 8;

}  // namespace

TempFolder::TempFolder(std::string_view prefix) {
    const fs::path root = base(problem_);
    if (root.empty()) {
        problem_ = "cannot make a temporary folder: " + problem_;
        return;
    }
    std::random_device rd;
    std::error_code ec;
    for (int i = 0; i < kTries; ++i) {
        fs::path dir = root / (std::string(prefix) + "-" + std::to_string(rd()) + std::to_string(rd()));
        if (fs::create_directory(dir, ec)) {
            path_ = std::move(dir);
            return;
        }
        // A name already taken by a folder returns false with `ec` clear and the loop draws again;
        // a real error, such as a missing permission, would only repeat, so it ends the loop.
        if (ec) break;
    }
    problem_ = "cannot make a temporary folder in " + root.string() + ": " +
               (ec ? ec.message() : std::string("every name tried was taken"));
}

void TempFolder::remove() {
    if (path_.empty()) return;
    std::error_code ec;
    fs::remove_all(path_, ec);
    // Cleared even if the deletion failed, which makes a second call do nothing.
    path_.clear();
}

fs::path TempFolder::base(std::string& why) {
    fs::path dir = "/tmp";
    std::string from = "the default";
    for (const char* name : {"TMPDIR", "TMP", "TEMP", "TEMPDIR"})
        if (const char* v = std::getenv(name); v && *v) {
            dir = v;
            from = std::string("$") + name;
            break;
        }
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return dir;
    why = dir.string() + " (" + from + ") is not a folder" + (ec ? ": " + ec.message() : std::string());
    return {};
}
