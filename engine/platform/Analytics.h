#pragma once
#include "engine/platform/AnalyticsHistory.h"

#include <fstream>
#include <functional>
#include <string>
#include <string_view>

namespace eng {
class Engine;
}

namespace eng::platform {

// Our stand-in for the analytics client library. Every logged event is kept in
// memory and, once a folder is set, appended to "analytics.jsonl" there as one
// JSON line: {"event":NAME,"params":{...}} with the parameters in their order.
// A file grown past its bound becomes "analytics.1.jsonl" (replacing the one
// before) and a new one is begun, so the two never hold much more than twice
// the bound. Main thread only.
class Analytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    // Events kept in memory (the newest); the file keeps them all.
    static constexpr size_t kMaxKept = 10000;
    static constexpr const char* kOldFileName = "analytics.1.jsonl";
    // The size at which the file is put aside (about 20,000 events).
    static constexpr size_t kFileBound = 4u << 20;

    // Made on first use for the running engine and freed with it.
    static Analytics& instance();

    explicit Analytics(Engine& engine);
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    // Where analytics.jsonl goes (the front end passes the preference store's
    // folder); empty: memory only.
    void setFolder(const std::string& folder);
    // Tests: another bound than kFileBound.
    void setFileBound(size_t bytes) { fileBound_ = bytes; }

    // Completes on the next frame: then isInitialized() holds and `done` runs.
    void initialize(std::function<void()> done);
    bool isInitialized() const { return initialized_; }
    int initializeCalls() const { return initializeCalls_; }

    void activateApp() { ++activations_; }
    int activations() const { return activations_; }

    // `name` and the parameter keys are constants; the values are copied.
    void logEvent(std::string_view name, const AnalyticsParams& params);
    const AnalyticsHistory& events() const { return events_; }

    // The file line of one event.
    static std::string line(const AnalyticsEvent& event);
    // The same, written into `out` (its room is reused).
    static void writeLine(const AnalyticsEvent& event, std::string& out);

private:
    // Puts the full file aside and begins a new one.
    void rotate();

    Engine& engine_;
    std::ofstream file_;
    std::string path_;
    size_t fileBytes_ = 0;
    size_t fileBound_ = kFileBound;
    bool initialized_ = false;
    int initializeCalls_ = 0;
    int activations_ = 0;
    AnalyticsHistory events_{kMaxKept};
    std::string line_;
};

}  // namespace eng::platform
