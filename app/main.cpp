#include "app/GameHost.h"
#include "app/PrefsTool.h"
#include "app/ScriptDriver.h"
#include "app/GuideDump.h"
#include "app/ShotCommand.h"
#include "app/UiDump.h"
#include "app/StoreReport.h"
#include "app/WindowPlay.h"
#include "app/sim/SimCommand.h"

#include "game/core/GameBoot.h"

#include "engine/platform/AdPolicy.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

#ifndef SLAP_CONTENT_DIR
#define SLAP_CONTENT_DIR "content"
#endif

// The player's store: $XDG_DATA_HOME/SlapDuel/prefs.db (or ~/.local/share/...).
std::string defaultPrefsPath() {
    fs::path base;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
        base = x;
    else if (const char* h = std::getenv("HOME"); h && *h)
        base = fs::path(h) / ".local" / "share";
    else
        base = fs::temp_directory_path();
    fs::path dir = base / "SlapDuel";
    std::error_code ec;
    fs::create_directories(dir, ec);
    return (dir / "prefs.db").string();
}

// A fresh store for one scripted run, so a script never touches a real save.
std::string temporaryPrefsPath() {
    std::random_device rd;
    fs::path dir = fs::temp_directory_path() / ("slapduel-run-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(dir);
    return (dir / "prefs.db").string();
}

struct Common {
    std::string prefs;
    std::string content = SLAP_CONTENT_DIR;
    std::string log;
    std::string ads;
    double autosave = 30;
    uint32_t seed = 0;
    bool seedGiven = false;
    bool skipTutorial = false;
    bool loadingScene = false;
};

HostOptions hostOptions(const Common& c, const std::string& prefs) {
    HostOptions o;
    o.prefsPath = prefs;
    o.contentDir = c.content;
    o.logPath = c.log;
    o.adsPolicy = c.ads;
    o.skipTutorial = c.skipTutorial;
    o.loadingScene = c.loadingScene;
    o.autosaveSeconds = static_cast<float>(c.autosave);
    o.seed = c.seedGiven ? c.seed
                         : static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return o;
}

void addCommon(CLI::App* app, Common& c) {
    app->add_option("--prefs", c.prefs, "preference store file");
    app->add_option("--content", c.content, "content folder")->check(CLI::ExistingDirectory);
    app->add_option("--log", c.log, "also write the log to this file");
    app->add_option("--ads", c.ads, "advertising behaviour: always, never, flaky, watch, skip, nofill, fail")
        ->check(CLI::Validator(
            [](std::string& v) {
                return eng::platform::parseAdPolicy(v) ? std::string() : "unknown advertising policy " + v;
            },
            "POLICY"));
    app->add_option("--autosave", c.autosave, "seconds between saves while the game runs (0: none)");
    app->add_flag("--skip-tutorial", c.skipTutorial, "start with the tutorial finished (its record is set in the store)");
    app->add_flag("--loading", c.loadingScene, "run and shot: start in the loading scene, as play does");
    app->add_option_function<uint32_t>(
        "--seed", [&c](uint32_t s) { c.seed = s; c.seedGiven = true; }, "random seed");
}

// Whether `v` is a count of seconds: a finite number, not below zero.
bool isSeconds(double v) { return std::isfinite(v) && v >= 0; }

// Problems with the options that the parser cannot see; empty when there are none.
std::string checkCommon(const Common& c) {
    if (!c.log.empty() && !std::ofstream(c.log, std::ios::app)) return "cannot write the log file " + c.log;
    std::string mainScene = std::string("scenes/") + GameBoot::kMainScene + ".json";
    if (!fs::is_regular_file(fs::path(c.content) / mainScene))
        return "the content folder " + c.content + " has no " + mainScene + "; is it the game's content?";
    if (!isSeconds(c.autosave)) return "--autosave needs seconds (0 or more), not " + std::to_string(c.autosave);
    return {};
}

// The script's own problem before the game starts; empty when it can be read.
std::string checkScript(const std::string& scriptPath) {
    if (scriptPath == "-") return {};
    std::error_code ec;
    if (fs::is_directory(scriptPath, ec)) return "the script " + scriptPath + " is a folder, not a file";
    if (!std::ifstream(scriptPath)) return "cannot read script " + scriptPath;
    return {};
}

int runScript(const Common& c, const std::string& scriptPath, ShotCommand* shots = nullptr) {
    if (std::string why = checkScript(scriptPath); !why.empty()) {
        std::cerr << "slapduel: " << why << "\n";
        return 2;
    }
    std::ifstream file;
    std::istream* in = &std::cin;
    if (scriptPath != "-") {
        file.open(scriptPath);
        in = &file;
    }
    bool temporary = c.prefs.empty();
    std::string prefs = temporary ? temporaryPrefsPath() : c.prefs;
    int status = 0;
    {
        GameHost host(hostOptions(c, prefs));
        host.boot();
        StoreReport report(host.engine().prefs(), std::cerr);
        report.update();
        ScriptDriver driver(host, std::cout);
        addPopupCommand(driver);
        addGuideCommand(driver);
#ifdef SLAP_HAS_WINDOW
        if (shots) shots->attach(host, driver);
#endif
        if (!driver.run(*in)) {
            std::cerr << "slapduel: " << driver.error() << "\n";
            status = 2;
        }
        host.quit();
        report.update();
        if (status == 0) status = report.status();
    }
    if (temporary) {
        std::error_code ec;
        fs::remove_all(fs::path(prefs).parent_path(), ec);
    }
    return status;
}

int runSim(const Common& c, SimOptions o) {
    o.prefs = c.prefs;
    o.host = hostOptions(c, "");
    o.terminal = ::isatty(STDERR_FILENO) != 0;
    return SimCommand::run(o, std::cout, std::cerr);
}

[[maybe_unused]] int playHeadless(const Common& c, double seconds) {
    if (seconds <= 0) seconds = 3;
    std::cout << "No window front end yet: running the game headless for " << seconds << " s.\n";
    HostOptions options = hostOptions(c, c.prefs.empty() ? defaultPrefsPath() : c.prefs);
    options.loadingScene = true;
    GameHost host(options);
    host.boot();
    int frames = static_cast<int>(seconds / GameHost::kStep);
    for (int i = 0; i < frames && !host.engine().quitRequested(); ++i) host.frame(GameHost::kStep);
    host.quit();
    std::cout << "Ran " << host.engine().time().frameCount() << " frames.\n";
    return 0;
}

// The parser's message on one line.
std::string oneLine(std::string s) {
    std::replace(s.begin(), s.end(), '\n', ' ');
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Slap Duel"};
    app.require_subcommand(0, 1);
    Common common;
    addCommon(&app, common);

    auto* run = app.add_subcommand("run", "run a script of player actions headless");
    std::string script;
    run->add_option("--script", script, "script file, or - for standard input")->required();

    auto* play = app.add_subcommand("play", "play the game");
    double seconds = 0;
    // `slapduel --seconds 3` plays as `slapduel play --seconds 3` does.
    for (auto* playing : {&app, play})
        playing->add_option("--seconds", seconds, "quit after this many seconds (0: when the player quits)");

    auto* shot = app.add_subcommand("shot", "run a script offscreen; each line shot NAME writes DIR/NAME.png");
    std::string shotScript, shotDir, shotSize = "750x1334";
    shot->add_option("--script", shotScript, "script file, or - for standard input")->required();
    shot->add_option("--out", shotDir, "folder for the pictures")->required();
    shot->add_option("--size", shotSize, "the pictures' size in pixels, WIDTHxHEIGHT (the screen's shape)")
        ->capture_default_str();

    auto* sim = app.add_subcommand("sim", "a bot plays for hours headless; writes DIR/progress.csv and DIR/progress.svg");
    SimOptions simOptions;
    sim->add_option("--hours", simOptions.hours, "hours of play")->required();
    sim->add_option("--policy", simOptions.policies, "idle, tapper, greedy or noads; several side by side: idle,greedy");
    sim->add_option("--out", simOptions.outDir, "folder for the table and the chart (default: here)");

    for (auto* sub : {run, play, shot, sim}) addCommon(sub, common);

    auto* prefs = app.add_subcommand("prefs", "read or change a preference store: FILE list|get|set|delete ...");
    std::string prefsFile, prefsAction;
    std::vector<std::string> prefsArgs;
    bool asInt = false, asFloat = false;
    prefs->add_option("file", prefsFile, "store file")->required();
    prefs->add_option("action", prefsAction, "list, get KEY, set KEY TEXT, delete KEY")->required();
    prefs->add_option("args", prefsArgs, "key, and the text for set");
    auto* intFlag = prefs->add_flag("--int", asInt, "set stores a whole number");
    prefs->add_flag("--float", asFloat, "set stores a number")->excludes(intFlag);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "slapduel: " << oneLine(e.what()) << "\n";
        return 2;
    }
    if (*prefs) {
        eng::PrefKind kind = asInt ? eng::PrefKind::Int : asFloat ? eng::PrefKind::Float : eng::PrefKind::Text;
        return PrefsTool::run(prefsFile, prefsAction, prefsArgs, kind, std::cout, std::cerr);
    }
    if (std::string why = checkCommon(common); !why.empty()) {
        std::cerr << "slapduel: " << why << "\n";
        return 2;
    }
    if (!isSeconds(seconds)) {
        std::cerr << "slapduel: --seconds needs seconds (0 or more), not " << seconds << "\n";
        return 2;
    }
    if (*run) return runScript(common, script);
    if (*sim) return runSim(common, simOptions);
#ifdef SLAP_HAS_WINDOW
    if (*shot) {
        ShotCommand shots;
        std::string why;
        if (!shots.open(shotDir, shotSize, why)) {
            std::cerr << "slapduel: " << why << "\n";
            return 2;
        }
        return runScript(common, shotScript, &shots);
    }
    HostOptions options = hostOptions(common, common.prefs.empty() ? defaultPrefsPath() : common.prefs);
    options.loadingScene = true;  // the game opens in its loading scene
    return playInWindow(options, seconds, std::cout, std::cerr);
#else
    if (*shot) {
        std::cerr << "slapduel: this build has no window front end, so it takes no screenshots\n";
        return 2;
    }
    return playHeadless(common, seconds);
#endif
}
