#pragma once
#include <iosfwd>
#include <string>

namespace eng {
class Prefs;
}

// Tells the player when progress is not being kept: a line on the error output
// whenever the store's trouble changes, the text of the window's notice, and
// the exit status of the run. A store mended at start is reported once.
class StoreReport {
public:
    StoreReport(const eng::Prefs& prefs, std::ostream& err);

    // Writes what changed since the last call; call after start, after frames and at the end.
    void update();
    // What the window shows `seconds` into the run; empty when there is nothing to say.
    std::string notice(double seconds) const;
    // 0, or kNotSaved when the run ends with its progress not on disk (a
    // mended store that kept nothing of the old one included).
    int status() const;

    static constexpr int kNotSaved = 3;
    // How long the note about a mended store stays on screen.
    static constexpr double kRepairNoteSeconds = 15;

private:
    const eng::Prefs& prefs_;
    std::ostream& err_;
    bool repairTold_ = false;
    std::string told_;
};
