/*
 * Supplies the slot for the next event, growing until capacity and then reusing the oldest. With
 * capacity 3, the fourth push returns slot 0 and moves the start to 1; the caller must overwrite
 * the old contents.
 */
#include "engine/platform/AnalyticsHistory.h"

namespace eng::platform {

AnalyticsEvent& AnalyticsHistory::push() {
    if (events_.size() < capacity_) return events_.emplace_back();
    AnalyticsEvent& oldest = events_[start_];
    start_ = (start_ + 1) % capacity_;
    return oldest;
}

}  // namespace eng::platform
