#pragma once
#include "engine/platform/AnalyticsParams.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace eng::platform {

struct AnalyticsEvent {
    // Not copied: event names are constants.
    std::string_view name;
    AnalyticsParams params;
};

// The newest events, up to a fixed count, oldest first. Once full, a new event
// takes the oldest one's room, so its name and parameter storage are reused.
class AnalyticsHistory {
public:
    explicit AnalyticsHistory(size_t capacity) : capacity_(capacity) {}

    // The room for the next event, now the newest.
    AnalyticsEvent& push();

    size_t size() const { return events_.size(); }
    bool empty() const { return events_.empty(); }
    const AnalyticsEvent& operator[](size_t i) const { return events_[(start_ + i) % events_.size()]; }
    const AnalyticsEvent& back() const { return (*this)[size() - 1]; }
    const AnalyticsEvent& front() const { return (*this)[0]; }

private:
    size_t capacity_;
    size_t start_ = 0;  // index of the oldest event once full
    std::vector<AnalyticsEvent> events_;
};

}  // namespace eng::platform
