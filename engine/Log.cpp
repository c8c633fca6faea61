/*
 * Sends each log line to a bounded in-memory list, an optional error hook, an optional console and
 * an optional file. Everything lives in one LogState, and its mutex is held for the whole of each
 * call, so lines from several threads reach every output in the same order.
 */
#include "engine/Log.h"

#include "engine/util/BoundedRing.h"

#include <memory>
#include <mutex>
#include <vector>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace eng {
namespace {

constexpr size_t kMaxKept = 10000;

struct LogState {
    std::mutex mutex;
    BoundedRing<LogLine> kept{kMaxKept};
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    std::function<void(std::string_view)> errorHook;
};

// Built on first use, so logging also works from the constructors of other static objects.
LogState& state() {
    static LogState s;
    return s;
}

void write(LogLevel level, std::string_view text) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    LogLine& line = s.kept.push();
    line.level = level;
    line.text.assign(text);
    // Runs with the mutex held, and std::mutex is not recursive: a hook that logs would try to
    // lock it again.
    if (level == LogLevel::Error && s.errorHook) s.errorHook(text);
    auto lvl = level == LogLevel::Error ? spdlog::level::err : spdlog::level::info;
    // The text goes in as an argument, not as the format, so braces in it print as they are.
    if (s.console) s.console->log(lvl, "{}", text);
    if (s.file) {
        s.file->log(lvl, "{}", text);
        s.file->flush();
    }
}

}  // namespace

void Log::info(std::string_view text) { write(LogLevel::Normal, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }

void Log::setErrorHook(std::function<void(std::string_view)> hook) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.errorHook = std::move(hook);
}

void Log::setConsole(bool on) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (!on) {
        s.console.reset();
        return;
    }
    if (!s.console) {
        auto sink = std::make_shared<spdlog::sinks::stderr_sink_mt>();
        s.console = std::make_shared<spdlog::logger>("console", sink);
        s.console->set_pattern("[%l] %v");
    }
}

bool Log::setFile(const std::string& path) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // The old file is let go before the new one is opened, so a failed open leaves no log file at
    // all.
    s.file.reset();
    if (path.empty()) return true;
    try {
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path);
        s.file = std::make_shared<spdlog::logger>("file", sink);
        s.file->set_pattern("%l %v");
    } catch (const spdlog::spdlog_ex&) {
        return false;
    }
    return true;
}

std::vector<LogLine> Log::take() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    std::vector<LogLine> out;
    out.reserve(s.kept.size());
    for (size_t i = 0; i < s.kept.size(); ++i) out.push_back(s.kept[i]);
    s.kept.clear();
    return out;
}

void Log::clear() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.kept.clear();
}

}  // namespace eng
