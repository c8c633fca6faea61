#include "engine/platform/Analytics.h"

#include "engine/Engine.h"
#include "engine/Log.h"

#include <filesystem>
#include <memory>

namespace eng::platform {
Analytics& Analytics::instance() {
    return Engine::current().single<Analytics>([] { return new Analytics(Engine::current()); });
}

Analytics::Analytics(Engine& engine) : engine_(engine) {}

void Analytics::setFolder(const std::string& folder) {
    file_.close();
    if (folder.empty()) return;
    auto path = std::filesystem::path(folder) / kFileName;
    file_.open(path, std::ios::app);
    if (!file_) Log::errorf("analytics: cannot open {}", path.string());
}

void Analytics::initialize(std::function<void()> done) {
    ++initializeCalls_;
    engine_.post([this, done = std::move(done)] {
        initialized_ = true;
        if (done) done();
    });
}

void Analytics::logEvent(const std::string& name, AnalyticsParams params) {
    events_.push_back({name, std::move(params)});
    if (file_.is_open()) {
        file_ << line(events_.back()) << '\n';
        // One event at a time reaches the disk, so a crash loses at most the last.
        file_.flush();
    }
    if (events_.size() > kMaxKept) events_.pop_front();
}

std::string Analytics::line(const AnalyticsEvent& event) {
    nlohmann::ordered_json j;
    j["event"] = event.name;
    j["params"] = event.params.toJson();
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace eng::platform
