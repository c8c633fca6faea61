/*
 * Turns the state of the save store into log lines, a notice and an exit status, reading the store
 * afresh on each call. Only update() remembers anything, so that calling it every frame repeats
 * nothing.
 */
#include "app/StoreReport.h"

#include "engine/io/Prefs.h"

#include <ostream>

StoreReport::StoreReport(const eng::Prefs& prefs, std::ostream& err) : prefs_(prefs), err_(err) {}

void StoreReport::update() {
    if (!repairTold_ && !prefs_.repairNote().empty()) {
        err_ << "slapduel: " << prefs_.repairNote() << "\n";
        repairTold_ = true;
    }
    const std::string& problem = prefs_.problem();
    // told_ starts empty, so a healthy store prints nothing; a problem prints once, and its return
    // to empty prints the recovery.
    if (problem == told_) return;
    if (problem.empty()) err_ << "slapduel: saving works again: progress is kept in '" << prefs_.path() << "'\n";
    else err_ << "slapduel: progress is not being saved: " << problem << "\n";
    err_.flush();
    told_ = problem;
}

std::string StoreReport::notice(double seconds) const {
    // A failing save outranks the repair notes, and only the mended note expires.
    if (!prefs_.problem().empty()) return "Progress is not being saved: " + prefs_.problem();
    if (prefs_.repairCarriedNothing()) return "Your save was damaged beyond mending: " + prefs_.repairNote();
    if (!prefs_.repairNote().empty() && seconds < kRepairNoteSeconds) return "Your save was mended: " + prefs_.repairNote();
    return {};
}

// A mended store that kept nothing of the old one lost the progress as surely as a failed save.
int StoreReport::status() const { return prefs_.saving() && !prefs_.repairCarriedNothing() ? 0 : kNotSaved; }
