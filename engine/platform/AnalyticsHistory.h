#pragma once
#include "engine/util/BoundedRing.h"
#include "engine/platform/AnalyticsParams.h"

#include <string_view>

namespace eng::platform {

struct AnalyticsEvent {
    // Not copied: event names are constants.
    std::string_view name;
    AnalyticsParams params;
};

// The newest events, oldest first; a new event reuses the oldest one's name and
// parameter storage once the history is full.
using AnalyticsHistory = BoundedRing<AnalyticsEvent>;

}  // namespace eng::platform
