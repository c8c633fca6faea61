#include "engine/Log.h"

#include <deque>
#include <memory>
#include <mutex>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace eng {
namespace {

constexpr size_t kMaxKept = 10000;

struct LogState {
    std::mutex mutex;
    std::deque<LogLine> kept;
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
};

LogState& state() {
    static LogState s;
    return s;
}

void write(LogLevel level, std::string_view text) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.kept.push_back({level, std::string(text)});
    if (s.kept.size() > kMaxKept) s.kept.pop_front();
    auto lvl = level == LogLevel::Error ? spdlog::level::err : spdlog::level::info;
    if (s.console) s.console->log(lvl, "{}", text);
    if (s.file) {
        s.file->log(lvl, "{}", text);
        s.file->flush();
    }
}

}  // namespace

void Log::info(std::string_view text) { write(LogLevel::Normal, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }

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
    std::vector<LogLine> out(s.kept.begin(), s.kept.end());
    s.kept.clear();
    return out;
}

void Log::clear() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.kept.clear();
}

}  // namespace eng
