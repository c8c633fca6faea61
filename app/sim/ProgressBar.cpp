/*
 * Redraws one terminal line in place, and only when the thousandth reached or the label changes;
 * finish clears it and makes the next show draw again.
 */
#include "app/sim/ProgressBar.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

void ProgressBar::show(std::string_view label, double done) {
    if (!shown_) return;
    const int step = static_cast<int>(std::clamp(done, 0.0, 1.0) * kSteps);
    if (step == drawn_ && label == label_) return;
    drawn_ = step;
    label_ = label;
    // Integer division rounds down: step 500 fills 20 of the 40 cells, step 999 fills 39.
    const int full = step * kWidth / kSteps;
    char percent[16];
    std::snprintf(percent, sizeof percent, "%5.1f%%", step * 100.0 / kSteps);
    out_ << "\r[" << std::string(static_cast<size_t>(full), '#') << std::string(static_cast<size_t>(kWidth - full), '.')
         << "] " << percent << ' ' << label_ << "\x1b[K" << std::flush;
}

void ProgressBar::finish() {
    if (!shown_ || drawn_ < 0) return;
    out_ << "\r\x1b[K" << std::flush;
    drawn_ = -1;
}
