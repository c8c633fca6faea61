/*
 * Keeps logged events in a bounded history and, while a file is open, writes each one to it as a
 * line of JSON. logEvent() formats into the reused buffer line_, lets rotate() swap files if the
 * line would not fit, then writes and flushes. fileBytes_ is a running count of the file's size,
 * so code that opens or writes the file has to keep it right.
 */
#include "engine/platform/Analytics.h"

#include "engine/Engine.h"
#include "engine/Log.h"

#include <charconv>
#include <filesystem>
#include <memory>

namespace eng::platform {
Analytics& Analytics::instance() {
    return Engine::current().single<Analytics>([] { return new Analytics(Engine::current()); });
}

Analytics::Analytics(Engine& engine) : engine_(engine) {}

void Analytics::setFolder(const std::string& folder) {
    file_.close();
    path_.clear();
    if (folder.empty()) return;
    path_ = (std::filesystem::path(folder) / kFileName).string();
    file_.open(path_, std::ios::app);
    if (!file_) Log::errorf("analytics: cannot open {}", path_);
    std::error_code ec;
    // Read after the open, which creates a missing file, so bytes from earlier runs count towards
    // the bound.
    auto size = std::filesystem::file_size(path_, ec);
    fileBytes_ = ec ? 0 : static_cast<size_t>(size);
}

void Analytics::rotate() {
    file_.close();
    std::error_code ec;
    std::filesystem::path path(path_);
    std::filesystem::rename(path, path.parent_path() / kOldFileName, ec);
    if (ec) Log::errorf("analytics: cannot put {} aside: {}", path_, ec.message());
    // If the rename failed, the old contents are still under this name; truncating them keeps the
    // bound at the cost of those events.
    file_.open(path_, ec ? std::ios::trunc : std::ios::app);
    fileBytes_ = 0;
}

void Analytics::initialize(std::function<void()> done) {
    ++initializeCalls_;
    engine_.post([this, done = std::move(done)] {
        // Set first, so that `done` already finds isInitialized() true.
        initialized_ = true;
        if (done) done();
    });
}

void Analytics::logEvent(std::string_view name, const AnalyticsParams& params) {
    AnalyticsEvent& event = events_.push();
    event.name = name;
    event.params = params;
    if (file_.is_open()) {
        writeLine(event, line_);
        // The 1 is the newline. With a bound of 100 and 70 bytes in the file, a line of 29 fits
        // exactly and one of 30 rotates. An empty file takes a line of any length, since rotating
        // would not help.
        if (fileBytes_ > 0 && fileBytes_ + line_.size() + 1 > fileBound_) rotate();
        file_ << line_ << '\n';
        fileBytes_ += line_.size() + 1;
        // One event at a time reaches the disk, so a crash loses at most the last.
        file_.flush();
    }
}

namespace {

bool plainAscii(std::string_view text) {
    for (char c : text) {
        // char may be signed, and then bytes from 0x80 up are negative and would pass without the
        // cast.
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

bool plainAscii(const AnalyticsEvent& event) {
    if (!plainAscii(event.name)) return false;
    for (auto& [key, value] : event.params.items()) {
        if (!plainAscii(key)) return false;
        auto* text = std::get_if<std::string>(&value);
        if (text && !plainAscii(*text)) return false;
    }
    return true;
}

// A JSON string the way the library writes it: control characters escaped,
// the short forms where JSON has them.
void appendQuoted(std::string_view text, std::string& out) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "\\u00";
                    out += kHex[(c >> 4) & 0xf];
                    out += kHex[c & 0xf];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void appendValue(const AnalyticsParams::Value& value, std::string& out) {
    if (auto* n = std::get_if<int64_t>(&value)) {
        // Room enough: the longest int64_t takes 20 characters, and to_chars adds no terminator.
        char digits[24];
        auto end = std::to_chars(digits, digits + sizeof digits, *n).ptr;
        out.append(digits, end);
    } else if (auto* b = std::get_if<bool>(&value)) {
        out += *b ? "true" : "false";
    } else {
        // std::get throws on another type, so a type added to Value needs its own branch above.
        appendQuoted(std::get<std::string>(value), out);
    }
}

}  // namespace

void Analytics::writeLine(const AnalyticsEvent& event, std::string& out) {
    out.clear();
    if (!plainAscii(event)) {
        // The library replaces broken UTF-8; leave such texts to it.
        nlohmann::ordered_json j;
        j["event"] = std::string(event.name);
        j["params"] = event.params.toJson();
        out = j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        return;
    }
    // Must give the same shape as the library branch above: event "start" with level 3 becomes
    // {"event":"start","params":{"level":3}}.
    out += "{\"event\":";
    appendQuoted(event.name, out);
    out += ",\"params\":{";
    bool first = true;
    for (auto& [key, value] : event.params.items()) {
        if (!first) out += ',';
        first = false;
        appendQuoted(key, out);
        out += ':';
        appendValue(value, out);
    }
    out += "}}";
}

std::string Analytics::line(const AnalyticsEvent& event) {
    std::string out;
    writeLine(event, out);
    return out;
}

}  // namespace eng::platform
