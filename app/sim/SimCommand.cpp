#include "app/sim/SimCommand.h"

#include "app/ContentReport.h"
#include "app/TempFolder.h"
#include "app/sim/ProgressBar.h"
#include "app/sim/ProgressChart.h"
#include "app/sim/ProgressCsv.h"
#include "app/sim/SimPolicy.h"
#include "app/sim/SimRun.h"

#include "engine/io/Prefs.h"
#include "engine/platform/Analytics.h"
#include "game/data/BigInt.h"

#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <optional>
#include <stdexcept>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr double kMinutesPerHour = 60;

// Rounds to the nearest whole minute: 0.0167 h is 1.002 minutes and gives 1, 1.51 h is 90.6 and
// gives 91.
int minutesOf(double hours) { return static_cast<int>(std::lround(hours * kMinutesPerHour)); }

// The copy in use, for a signal to remove: its folder and what the game keeps there.
char g_copyDir[4096];
char g_copyFiles[4][4096];

void copyText(char (&to)[4096], const std::string& from) {
    std::snprintf(to, sizeof to, "%s", from.size() < sizeof to ? from.c_str() : "");
}

// A stop by Ctrl-C or SIGTERM takes the copy with it; only calls safe in a signal handler.
void removeCopyAndStop(int sig) {
    if (g_copyDir[0]) {
        for (const char* file : g_copyFiles) ::unlink(file);
        ::rmdir(g_copyDir);
    }
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// A private copy of the store to start from, so the run never writes the original.
class StoreCopy {
public:
    explicit StoreCopy(const std::string& original) {
        if (original.empty()) return;
        folder_.emplace("slapduel-sim");
        if (!folder_->made()) {
            problem_ = folder_->problem();
            return;
        }
        const fs::path& dir = folder_->path();
        path_ = (dir / "prefs.db").string();
        const std::string kept[] = {path_, path_ + "-journal", (dir / eng::platform::Analytics::kFileName).string(),
                                    (dir / eng::platform::Analytics::kOldFileName).string()};
        for (size_t i = 0; i < std::size(kept); ++i) copyText(g_copyFiles[i], kept[i]);
        copyText(g_copyDir, dir.string());
        // A copy that fails goes at once, folder and all.
        std::error_code ec;
        fs::copy_file(original, path_, ec);
        if (ec) {
            problem_ = "cannot copy the store " + original + " to " + path_ + ": " + ec.message();
            remove();
        }
    }
    ~StoreCopy() { remove(); }
    StoreCopy(const StoreCopy&) = delete;
    StoreCopy& operator=(const StoreCopy&) = delete;

    // Empty without an original (the game then keeps its store in memory) and
    // when there is no copy.
    const std::string& path() const { return path_; }
    // Why there is no copy; empty when there is one, or no original.
    const std::string& problem() const { return problem_; }

private:
    void remove() {
        g_copyDir[0] = '\0';
        if (folder_) folder_->remove();
        path_.clear();
    }

    std::optional<TempFolder> folder_;
    std::string path_;
    std::string problem_;
};

std::string storeProblem(const std::string& original) {
    if (original.empty()) return {};
    std::error_code ec;
    if (!fs::is_regular_file(original, ec)) return "no store file at " + original;
    StoreCopy copy(original);
    if (!copy.problem().empty()) return copy.problem();
    eng::Prefs prefs(copy.path());
    return prefs.ok() ? std::string() : "the store " + original + " cannot be read: " + prefs.error();
}

std::string summary(const SimTrace& t) {
    const ProgressRow last = t.rows.empty() ? ProgressRow{} : t.rows.back();
    const long digits = last.coins.empty() ? 1 : ProgressRow::digitCount(last.coins);
    // The HUD's text reads only the leading digits and the length: the written ones padded out to it.
    std::string whole = last.coins.empty() ? "0" : ProgressRow::leadingDigits(last.coins);
    if (!last.coins.empty() && last.coins[0] == '-') whole.insert(0, "-");
    if (digits > ProgressRow::kPlainDigits)
        whole.resize(whole.size() + static_cast<size_t>(digits - ProgressRow::kPlainDigits), '0');
    std::string coins = (BigInt(whole) * 1000).ToString();
    // Past the last suffix the HUD says only "Max"; the size still tells a designer something.
    if (coins == "Max") coins += " (10^" + std::to_string(digits - 1) + ")";
    char tail[160];
    std::snprintf(tail, sizeof tail, ", %.2f h of play in %.2f s: %.0f game seconds per wall second",
                  t.playSeconds / 3600, t.wallSeconds, t.wallSeconds > 0 ? t.playSeconds / t.wallSeconds : 0.0);
    return t.policy + ": boss level " + std::to_string(last.bossLevel) + ", rebirths " + std::to_string(last.rebirths) +
           ", level " + std::to_string(last.level) + ", coins " + coins + tail;
}

bool writeFile(const fs::path& path, const std::vector<SimTrace>& runs,
               void (*write)(std::ostream&, const std::vector<SimTrace>&)) {
    std::ofstream file(path, std::ios::binary);
    if (!file) return false;
    write(file, runs);
    // Flushing here makes a write that fails late, such as on a full disk, count in the result.
    return static_cast<bool>(file.flush());
}

}  // namespace

std::string SimCommand::check(const SimOptions& o) {
    // isfinite comes first: a NaN compares false with everything, so the kMaxHours test alone
    // would let it pass.
    if (!std::isfinite(o.hours) || minutesOf(o.hours) < 1 || o.hours > kMaxHours) {
        char buf[120];
        std::snprintf(buf, sizeof buf, "--hours takes from one minute (0.0167) to %g hours of play, not %g", kMaxHours,
                      o.hours);
        return buf;
    }
    std::string why;
    if (!SimPolicy::list(o.policies, why)) return "--policy: " + why;
    if (o.outDir.empty()) return "--out needs a folder";
    return storeProblem(o.prefs);
}

int SimCommand::run(const SimOptions& o, std::ostream& out, std::ostream& err) {
    if (std::string why = check(o); !why.empty()) {
        err << "slapduel: " << why << "\n";
        return 2;
    }
    std::error_code ec;
    fs::create_directories(o.outDir, ec);
    if (!fs::is_directory(o.outDir)) {
        err << "slapduel: cannot make the folder " << o.outDir << "\n";
        return 2;
    }
    std::string why;
    const std::vector<SimPolicy> policies = *SimPolicy::list(o.policies, why);
    const int minutes = minutesOf(o.hours);
    const double total = static_cast<double>(minutes) * static_cast<double>(policies.size());
    std::vector<SimTrace> traces;
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) std::signal(sig, removeCopyAndStop);
    ContentReport content(err);
    // An error in play stops the run with a line, the copy of the store removed on the way out.
    try {
        ProgressBar bar(err, o.terminal);
        for (const SimPolicy& policy : policies) {
            StoreCopy store(o.prefs);
            if (!store.problem().empty()) throw std::runtime_error(store.problem());
            HostOptions host = o.host;
            host.prefsPath = store.path();
            SimRun run(policy, host);
            const double before = static_cast<double>(traces.size()) * minutes;
            traces.push_back(run.play(minutes, [&](int minute) {
                bar.show(policy.name + " " + std::to_string(minute / 60) + " h " + std::to_string(minute % 60) + " min",
                         (before + minute) / total);
            }));
        }
    } catch (const std::exception& e) {
        content.update();
        err << "slapduel: sim stopped: " << e.what() << "\n";
        return 1;
    }
    content.update();
    const fs::path dir(o.outDir);
    if (!writeFile(dir / "progress.csv", traces, &ProgressCsv::write) ||
        !writeFile(dir / "progress.svg", traces, &ProgressChart::write)) {
        err << "slapduel: cannot write to " << o.outDir << "\n";
        return 2;
    }
    for (const SimTrace& t : traces) out << summary(t) << "\n";
    return 0;
}
