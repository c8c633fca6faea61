/*
 * Turns the engine's growing list of content faults into error lines and one notice, with a
 * running count of those already told so that none is written twice.
 */
#include "app/ContentReport.h"

#include "engine/io/ContentFaults.h"

#include <ostream>

ContentReport::ContentReport(std::ostream& err) : err_(err) {}

void ContentReport::update() {
    if (eng::ContentFaults::count() == told_) return;
    for (const eng::ContentFault& f : eng::ContentFaults::since(told_)) {
        err_ << "slapduel: damaged content: '" << f.file << "' " << f.what << "\n";
        if (first_.empty()) first_ = "A game file is damaged: '" + f.file + "' " + f.what;
        ++told_;
    }
    err_.flush();
    notice_ = first_;
    // After three faults the notice is the first one's text plus "(and 2 more on the error
    // output)".
    if (told_ > 1) notice_ += " (and " + std::to_string(told_ - 1) + " more on the error output)";
}

std::string ContentReport::after(const std::string& first) const {
    if (notice_.empty()) return first;
    return first.empty() ? notice_ : first + "\n" + notice_;
}
