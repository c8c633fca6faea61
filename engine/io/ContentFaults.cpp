/*
 * Keeps one process-wide list of content faults behind a mutex. tell logs and then calls report,
 * which appends; a front end can poll count and pass its last count to since to get copies of just
 * the newer entries.
 */
#include "engine/io/ContentFaults.h"

#include "engine/Log.h"

#include <algorithm>
#include <mutex>

namespace eng {
namespace {

// The sound device may find a clip bad off the main thread.
std::mutex g_mutex;
std::vector<ContentFault> g_faults;

}  // namespace

void ContentFaults::tell(std::string_view who, std::string_view file, std::string_view what) {
    Log::errorf("{}: '{}' {}", who, file, what);
    report(file, what);
}

void ContentFaults::report(std::string_view file, std::string_view what) {
    std::lock_guard lock(g_mutex);
    // A full list drops the newcomer, so positions already handed out through count stay valid
    // until clear.
    if (g_faults.size() >= kMaxKept) return;
    if (std::any_of(g_faults.begin(), g_faults.end(), [&](const ContentFault& f) { return f.file == file; })) return;
    g_faults.push_back({std::string(file), std::string(what)});
}

size_t ContentFaults::count() {
    std::lock_guard lock(g_mutex);
    return g_faults.size();
}

std::vector<ContentFault> ContentFaults::since(size_t first) {
    std::lock_guard lock(g_mutex);
    // After a clear, `first` may lie past the end; the answer is then empty.
    if (first >= g_faults.size()) return {};
    return {g_faults.begin() + static_cast<std::ptrdiff_t>(first), g_faults.end()};
}

std::string ContentFaults::about(std::string_view file) {
    std::lock_guard lock(g_mutex);
    for (const ContentFault& f : g_faults)
        if (f.file == file) return f.what;
    return {};
}

void ContentFaults::clear() {
    std::lock_guard lock(g_mutex);
    g_faults.clear();
}

}  // namespace eng
