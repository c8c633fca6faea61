/*
 * Parses the command line and passes control to one of the commands run, play, shot, sim and
 * prefs, with play as the default. Options land in shared structs that main() fills and
 * hostOptions() turns into what a GameHost takes. The checks run in a fixed order: parser errors,
 * options that sim refuses, then, once prefs has been dealt with, the content folder, log and
 * times. run and shot share runScript() and runReplay(); shot also passes in a ShotCommand and the
 * window module that draws. Refusals made here go to standard error and give exit status 2.
 */
#include "app/ContentReport.h"
#include "app/GameHost.h"
#include "app/PrefsTool.h"
#include "app/ReplayRun.h"
#include "app/replay/ReplayRecorder.h"
#include "app/driver/ScriptDriver.h"
#include "app/driver/GameCommands.h"
#include "app/driver/GameDumps.h"
#include "app/StoreReport.h"
#include "app/TempFolder.h"
#include "app/ShotCommand.h"
#include "app/WindowLibrary.h"
#include "app/sim/SimCommand.h"

#include "game/boot/GameBoot.h"

#include "engine/platform/AdPolicy.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

#ifndef SLAP_CONTENT_DIR
// The fallback is a relative path, so it is looked up from the working directory.
#define SLAP_CONTENT_DIR "content"
#endif

// The player's store: $XDG_DATA_HOME/SlapDuel/prefs.db (or ~/.local/share/..., or the
// temporary folder without a home); empty, with `why`, when there is nowhere to keep it.
std::string defaultPrefsPath(std::string& why) {
    // A variable that is set but empty counts as unset, and the choice falls to the next place.
    fs::path base;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
        base = x;
    else if (const char* h = std::getenv("HOME"); h && *h)
        base = fs::path(h) / ".local" / "share";
    else if (base = TempFolder::base(why); base.empty()) {
        // TempFolder::base() has left its own reason in `why`; the right side reads it before the
        // assignment replaces it.
        why = "nowhere to keep the save: neither $XDG_DATA_HOME nor $HOME is set, and " + why;
        return {};
    }
    fs::path dir = base / "SlapDuel";
    std::error_code ec;
    // With an error code passed, a folder that cannot be made does not throw, and the path is
    // returned either way.
    fs::create_directories(dir, ec);
    return (dir / "prefs.db").string();
}

// The store of one scripted run or replay, in a fresh folder, so that it never touches a real save.
std::string prefsIn(const TempFolder& folder) { return (folder.path() / "prefs.db").string(); }

// The options shared by the commands that start a game. The top-level parser and the subcommands
// bind to one instance, so `slapduel --seed 5 run` and `slapduel run --seed 5` set the same field.
// An empty `prefs` leaves the choice of store to the command.
struct Common {
    std::string prefs;
    std::string content = SLAP_CONTENT_DIR;
    std::string log;
    std::string ads;
    double autosave = 30;
    uint32_t seed = 0;
    // 0 is a legal seed, so whether one was given needs a flag of its own.
    bool seedGiven = false;
    bool skipTutorial = false;
    bool loadingScene = false;
};

// What --record, --replay, --until and --at ask for.
struct Replaying {
    std::string record;  // the file to record to; empty: none
    std::string replay;  // the file to replay; empty: none
    // -1 means no limit was asked for; the parser accepts nothing below zero, so a user cannot
    // type it.
    int64_t until = -1;
    std::vector<int64_t> at;
};

// The store path is a separate argument because commands choose it differently: runScript() may
// use a fresh folder, and runSim() passes an empty one here and hands its store over in
// SimOptions.
HostOptions hostOptions(const Common& c, const std::string& prefs) {
    HostOptions o;
    o.prefsPath = prefs;
    o.contentDir = c.content;
    o.logPath = c.log;
    o.adsPolicy = c.ads;
    o.skipTutorial = c.skipTutorial;
    o.loadingScene = c.loadingScene;
    o.autosaveSeconds = static_cast<float>(c.autosave);
    // Without --seed, the low 32 bits of the steady clock's tick count serve as the seed.
    o.seed = c.seedGiven ? c.seed
                         : static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return o;
}

// Options of every command that starts a game.
void addStoreOptions(CLI::App* app, Common& c) {
    // The options keep references into `c`, so it must outlive the parse.
    app->add_option("--prefs", c.prefs,
                    "preference store file (play: $XDG_DATA_HOME/SlapDuel/prefs.db; run, shot: a fresh one each run; "
                    "sim: a copy, the file never written)");
    app->add_option("--content", c.content, "content folder")->check(CLI::ExistingDirectory)->capture_default_str();
    app->add_option("--log", c.log, "also write the log to this file");
    // A callback takes the place of a bound variable so that seedGiven is set together with the
    // value.
    app->add_option_function<uint32_t>(
        "--seed",
        [&c](uint32_t s) {
            c.seed = s;
            c.seedGiven = true;
        },
        "random seed, 0 to 4294967295 (default: a new one each run)");
}

// Options of the commands that play as the player meets the game; `sim`'s bot
// decides these itself, so there they are refused (`hidden`: not in its help).
std::vector<CLI::Option*> addPlayOptions(CLI::App* app, Common& c, bool hidden = false) {
    std::vector<CLI::Option*> all = {
        app->add_option("--ads", c.ads, "advertising behaviour: always, never, flaky, watch, skip, nofill, fail")
            ->check(CLI::Validator(
                [](std::string& v) {
                    // A CLI11 validator returns an empty string to accept a value and the error
                    // message to refuse it.
                    return eng::platform::parseAdPolicy(v) ? std::string() : "unknown advertising policy " + v;
                },
                "POLICY")),
        app->add_option("--autosave", c.autosave,
                        "seconds between saves while the game runs: 0 (none) or 0.01 to 86400")
            ->capture_default_str(),
        app->add_flag("--skip-tutorial", c.skipTutorial,
                      "start with the tutorial finished (its record is set in the store)"),
        app->add_flag("--loading", c.loadingScene, "run and shot: start in the loading scene, as play does"),
    };
    // An empty group hides an option from the help but still lets it parse, so main() can refuse
    // it with an explanation instead of the parser calling it unknown.
    if (hidden)
        for (CLI::Option* o : all) o->group("");
    return all;
}

// The first of `options` given on the command line; nullptr when none is.
const CLI::Option* firstGiven(const std::vector<CLI::Option*>& options) {
    // The first in the list's order is returned, which need not be the first one typed.
    for (const CLI::Option* o : options)
        if (o->count() > 0) return o;
    return nullptr;
}

// --record, --replay and the replay's frame options of `run` and `shot`, next to their --script.
void addReplayOptions(CLI::App* sub, CLI::Option* scriptOpt, Replaying& r) {
    auto* record = sub->add_option("--record", r.record, "also write a replay of the run to this file");
    auto* replay = sub->add_option("--replay", r.replay, "replay a recorded game headless instead of a script");
    // A replay excludes both a script and a recording, while a script may be recorded. The script
    // option must already exist when this is called, since its pointer is needed here.
    replay->excludes(scriptOpt)->excludes(record);
    // The subcommand's name decides which frame option it gets: --until for run, --at for shot.
    // needs() makes the parser refuse either one without --replay.
    if (sub->get_name() == "run")
        sub->add_option("--until", r.until, "stop the replay after this frame")
            ->needs(replay)
            ->check(CLI::NonNegativeNumber);
    else
        sub->add_option("--at", r.at, "frames of the replay to draw, as DIR/frame-N.png")
            ->needs(replay)
            ->check(CLI::NonNegativeNumber);
}

// Whether `v` is a count of seconds: a finite number, not below zero.
bool isSeconds(double v) { return std::isfinite(v) && v >= 0; }

// The autosave interval: 0 (none), or from a hundredth of a second to a day. A
// value the game's float clock cannot hold would turn it off without a word.
constexpr double kAutosaveShortest = 0.01, kAutosaveLongest = 86400;
// 0.01 and 86400 are accepted and 0.005 is not. NaN fails each of these comparisons, so it is
// refused as well.
bool isAutosave(double v) { return v == 0 || (v >= kAutosaveShortest && v <= kAutosaveLongest); }

// A stream prints 0.005 as typed, where std::to_string would give 0.005000.
std::string numberText(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Problems with the options that the parser cannot see; empty when there are none.
std::string checkCommon(const Common& c) {
    // Opening in append mode tests for write access without emptying an existing log; it creates
    // the file when there is none.
    if (!c.log.empty() && !std::ofstream(c.log, std::ios::app)) return "cannot write the log file " + c.log;
    std::string mainScene = std::string("scenes/") + GameBoot::kMainScene + ".json";
    // One scene file that the game needs stands as proof that the folder holds its content.
    if (!fs::is_regular_file(fs::path(c.content) / mainScene))
        return "the content folder " + c.content + " has no " + mainScene + "; is it the game's content?";
    if (!isAutosave(c.autosave))
        return "--autosave takes 0 (no autosave) or 0.01 to 86400 seconds, not " + numberText(c.autosave);
    return {};
}

// The script's own problem before the game starts; empty when it can be read.
std::string checkScript(const std::string& scriptPath) {
    // Standard input has no path to test.
    if (scriptPath == "-") return {};
    std::error_code ec;
    // On Linux a folder can be opened for reading, so the stream test below would let it through
    // without this one.
    if (fs::is_directory(scriptPath, ec)) return "the script " + scriptPath + " is a folder, not a file";
    if (!std::ifstream(scriptPath)) return "cannot read script " + scriptPath;
    return {};
}

// Plays a script from a file or standard input and returns the exit status: 0, 2 for a refusal or
// a script error, GameHost::kUnplayable, or what the store report gives. `shots` and `window` go
// together: with `shots` set, `window` is dereferenced and must not be null.
int runScript(const Common& c, const std::string& scriptPath, const Replaying& r, ShotCommand* shots = nullptr,
              const WindowModule* window = nullptr) {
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
    // Declared outside the inner block so that the game, whose store lies in this folder, is
    // destroyed before the folder object. It stays empty when --prefs names a store, which is then
    // used directly.
    std::optional<TempFolder> folder;
    if (c.prefs.empty()) {
        folder.emplace("slapduel-run");
        if (!folder->made()) {
            std::cerr << "slapduel: " << folder->problem() << "\n";
            return 2;
        }
    }
    const std::string prefs = folder ? prefsIn(*folder) : c.prefs;
    int status = 0;
    {
        GameHost host(hostOptions(c, prefs));
        ReplayRecorder recorder(host.engine());
        // A recording that cannot start sets the status without returning, so the run still goes
        // through the common ending below, though its script is not played.
        if (std::string why; !r.record.empty() && !recorder.recordTo(r.record, why)) {
            std::cerr << "slapduel: " << why << "\n";
            status = 2;
        }
        // The recorder is attached before boot(), so the game starts with it already in place.
        if (!r.record.empty()) host.setRecorder(&recorder);
        host.boot();
        StoreReport report(host.engine().prefs(), std::cerr);
        ContentReport content(std::cerr);
        // Brings both reports up to date and returns a reason to stop, or an empty string while
        // the game is playable. It serves after script lines and once before the first.
        auto tell = [&] {
            report.update();
            content.update();
            return host.unplayable().empty() ? std::string() : "cannot play: " + host.unplayable();
        };
        ScriptDriver driver(host, std::cout);
        driver.setAfterLine(tell);
        addPopupCommand(driver);
        addGuideCommand(driver);
        if (shots) {
            window->attachShots(*shots, host, driver);
            shots->setNotice([&] { return content.after(report.notice(host.engine().time().unscaledTime())); });
        }
        // The order matters: a failed recording skips the script, and tell() finds an unplayable
        // game before any line is read.
        bool ran = status == 0 && tell().empty() && driver.run(*in);
        // This comes before the script's own error and overwrites an earlier 2, because an
        // unplayable game is the more basic cause.
        if (!host.unplayable().empty()) {
            std::cerr << "slapduel: cannot play: " << host.unplayable()
                      << "; the game stops here, its save left as it was\n";
            status = GameHost::kUnplayable;
        } else if (status == 0 && !ran) {
            std::cerr << "slapduel: " << driver.error() << "\n";
            status = 2;
        }
        // The report is updated once more after finish(), so that what ending the game did to the
        // store is counted before report.status() is read.
        host.finish();
        report.update();
        if (status == 0) status = report.status();
        // The closing dump reads the live game, so it has to be taken while `host` still exists. A
        // status already set by an earlier problem is kept over a failure here.
        if (std::string why; !recorder.finish(DumpFields::line(gameDumpFields().dump()), why)) {
            std::cerr << "slapduel: " << why << "\n";
            if (status == 0) status = 2;
        }
    }
    return status;
}

// Why options that a replay takes from its file were given as well; empty when none were.
std::string replayConflicts(const Common& c) {
    // Names one option, the first in this order, even when several were given: with --seed and
    // --ads both present, the message speaks of --seed.
    const char* given = !c.prefs.empty() ? "--prefs"
                        : c.seedGiven    ? "--seed"
                        : !c.ads.empty() ? "--ads"
                        : c.skipTutorial ? "--skip-tutorial"
                        : c.loadingScene ? "--loading"
                                         : nullptr;
    if (!given) return {};
    return std::string("--replay plays from the recording's own save, seed and settings; leave out ") + given;
}

// `run --replay` (prints the final dump) and `shot --replay --at` (writes DIR/frame-N.png).
int runReplay(const Common& c, const Replaying& r, ShotCommand* shots = nullptr, const WindowModule* window = nullptr) {
    // Prints the reason and returns 2, so a caller can report and leave in one statement.
    auto fail = [](const std::string& why) {
        std::cerr << "slapduel: " << why << "\n";
        return 2;
    };
    if (std::string why = replayConflicts(c); !why.empty()) return fail(why);
    ReplayRun replay;
    if (std::string why; !replay.load(r.replay, why)) return fail(why);
    // Both ends belong to the replay: if it holds frames 100 to 500, 500 is accepted and 501
    // refused.
    auto outside = [&](int64_t f) { return f < replay.firstFrame() || f > replay.lastFrame(); };
    auto range = [&] {
        return "frames " + std::to_string(replay.firstFrame()) + " to " + std::to_string(replay.lastFrame());
    };
    if (r.until >= 0 && outside(r.until))
        return fail("--until " + std::to_string(r.until) + " is not in the replay, which holds " + range());
    // All requested frames are checked before play starts, so a bad one late in the list is
    // refused before any picture is drawn.
    for (int64_t f : r.at)
        if (outside(f)) return fail("--at " + std::to_string(f) + " is not in the replay, which holds " + range());
    // This is a warning and not a refusal; the replay still plays.
    if (!replay.comparable())
        std::cerr << "slapduel: this replay begins at frame " << replay.firstFrame()
                  << ", from the save as it stood then; a fresh game cannot be the same from there, so its checks "
                     "are not compared\n";
    TempFolder folder("slapduel-run");
    if (!folder.made()) return fail(folder.problem());
    // Stays an empty function for a plain run, where no frame needs a picture.
    ReplayRun::AtFrame at;
    if (shots)
        at = [&](GameHost& host, int64_t frame) {
            std::string why;
            // For a frame that was not asked for, `why` stays empty and goes back as no problem.
            // For the others, takeShot() can leave its reason there.
            if (std::find(r.at.begin(), r.at.end(), frame) != r.at.end())
                window->takeShot(*shots, host, "frame-" + std::to_string(frame), why);
            return why;
        };
    std::string dump, why;
    bool ok = replay.play(hostOptions(c, prefsIn(folder)), r.until, at, dump, why);
    // The folder is removed before the result is examined, so success and failure both clear it.
    folder.remove();
    if (!ok) return fail(why);
    // With pictures as the result, the final dump is not printed.
    if (!shots) std::cout << dump << "\n";
    return 0;
}

int runSim(const Common& c, SimOptions o) {
    // `o` is a copy, so completing it here leaves the caller's options as parsed.
    o.prefs = c.prefs;
    o.host = hostOptions(c, "");
    // The test is on standard error, so redirecting standard output does not change it.
    o.terminal = ::isatty(STDERR_FILENO) != 0;
    return SimCommand::run(o, std::cout, std::cerr);
}

// Builds with the window library do not call this, hence the attribute, which keeps the compiler
// from warning.
[[maybe_unused]] int playHeadless(const Common& c, double seconds) {
    // 0 means "until the player quits" in a window. Nobody can quit a headless game, so it becomes
    // 3 seconds here.
    if (seconds <= 0) seconds = 3;
    std::cout << "No window front end yet: running the game headless for " << seconds << " s.\n";
    std::string why;
    // `why` is filled when no default place can be found; a path from --prefs goes round that
    // search.
    const std::string prefs = c.prefs.empty() ? defaultPrefsPath(why) : c.prefs;
    if (prefs.empty()) {
        std::cerr << "slapduel: " << why << "\n";
        return 2;
    }
    HostOptions options = hostOptions(c, prefs);
    options.loadingScene = true;
    GameHost host(options);
    host.boot();
    // The conversion cuts off the fraction, so a last partial step is not run.
    int frames = static_cast<int>(seconds / GameHost::kStep);
    for (int i = 0; i < frames && !host.hasQuit(); ++i) host.frame(GameHost::kStep);
    host.quit();
    std::cout << "Ran " << host.engine().time().frameCount() << " frames.\n";
    return 0;
}

// The parser's message on one line.
std::string oneLine(std::string s) {
    // "a\nb\n" becomes "a b": newlines turn into spaces first, then the spaces at the end are
    // trimmed.
    std::replace(s.begin(), s.end(), '\n', ' ');
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    // Past a file-size limit a write fails with an error the store reports, instead of the signal killing the game.
    std::signal(SIGXFSZ, SIG_IGN);
    CLI::App app{"Slap Duel"};
    // Zero subcommands is allowed, and ends up playing the game.
    app.require_subcommand(0, 1);
    Common common;
    addStoreOptions(&app, common);
    // Kept so that play options typed before the word sim can be found and refused too.
    std::vector<CLI::Option*> playOptions = addPlayOptions(&app, common);

    auto* run = app.add_subcommand("run", "run a script of player actions headless, or replay a recorded game");
    std::string script;
    Replaying replaying;
    auto* runScriptOpt = run->add_option("--script", script, "script file, or - for standard input");
    // As a callback, the script help is built when the footer is printed instead of at each start.
    run->footer([] { return ScriptDriver::help(); });

    auto* play = app.add_subcommand("play", "play the game (the default)");
    double seconds = 0;
    std::string renderer;
    // `slapduel --seconds 3` plays as `slapduel play --seconds 3` does.
    for (auto* playing : {&app, play}) {
        playing->add_option("--seconds", seconds, "quit after this many seconds: 0 (when the player quits) or more")
            ->capture_default_str();
        playing->add_option("--renderer", renderer,
                            "the window's renderer: automatic (OpenGL unless it is drawn by the processor), "
                            "software or opengl")
            ->check(CLI::IsMember({"automatic", "software", "opengl"}));
    }

    auto* shot = app.add_subcommand("shot", "run a script offscreen; each line shot NAME writes DIR/NAME.png");
    std::string shotScript, shotDir, shotSize = "750x1334";
    auto* shotScriptOpt =
        shot->add_option("--script", shotScript, "script file, or - for standard input (see run --help)");
    shot->add_option("--out", shotDir, "folder for the pictures")->required();
    shot->add_option("--size", shotSize, "the pictures' size in pixels, WIDTHxHEIGHT (the screen's shape)")
        ->capture_default_str();
    // These calls come after both --script options are made, since the exclusion rules need their
    // pointers.
    addReplayOptions(run, runScriptOpt, replaying);
    addReplayOptions(shot, shotScriptOpt, replaying);
    // play can record but has no --replay; it shares the field with run and shot.
    play->add_option("--record", replaying.record, "write a replay of the game to this file");

    auto* sim = app.add_subcommand("sim", "a bot plays for hours headless; writes DIR/progress.csv and DIR/progress.svg");
    SimOptions simOptions;
    sim->add_option("--hours", simOptions.hours, "hours of play: 0.0167 (a minute) to 1000")->required();
    sim->add_option("--policy", simOptions.policies, "idle, tapper, greedy or noads; several side by side: idle,greedy")
        ->capture_default_str();
    sim->add_option("--out", simOptions.outDir, "folder for the table and the chart")->capture_default_str();

    for (auto* sub : {run, play, shot, sim}) addStoreOptions(sub, common);
    for (auto* sub : {run, play, shot}) addPlayOptions(sub, common);
    std::vector<CLI::Option*> notForSim = addPlayOptions(sim, common, true);

    auto* prefs = app.add_subcommand("prefs", "read or change a preference store: FILE list|get|set|delete ...");
    std::string prefsFile, prefsAction;
    std::vector<std::string> prefsArgs;
    bool asInt = false, asFloat = false;
    prefs->add_option("file", prefsFile, "store file")->required();
    prefs->add_option("action", prefsAction, "list, get KEY, set KEY TEXT, delete KEY")->required();
    prefs->add_option("args", prefsArgs, "key, and the text for set");
    auto* intFlag = prefs->add_flag("--int", asInt, "set stores a whole number");
    prefs->add_flag("--float", asFloat, "set stores a number")->excludes(intFlag);

    app.footer("slapduel COMMAND --help tells a command's options.");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // The hint names the subcommand the parser had reached: a bad option after run points to
        // `slapduel run --help`.
        auto chosen = app.get_subcommands();
        std::string help = chosen.empty() ? "slapduel --help" : "slapduel " + chosen.back()->get_name() + " --help";
        std::cerr << "slapduel: " << oneLine(e.what()) << " (" << help << " lists the options)\n";
        return 2;
    }
    if (*sim) {
        // Both lists are searched because a play option may stand after sim or before it.
        for (const auto* given : {firstGiven(notForSim), firstGiven(playOptions)})
            if (given) {
                std::cerr << "slapduel: sim does not use --" << given->get_lnames().front()
                          << ": its bot plays past the tutorial, watches the advertisements its policy says and "
                             "keeps its store in a copy\n";
                return 2;
            }
    }
    // The store tool starts no game, so it is handled before the checks that demand a content
    // folder. --int and --float exclude each other, so the order of the tests here does not
    // matter.
    if (*prefs) {
        eng::PrefKind kind = asInt ? eng::PrefKind::Int : asFloat ? eng::PrefKind::Float : eng::PrefKind::Text;
        return PrefsTool::run(prefsFile, prefsAction, prefsArgs, kind, std::cout, std::cerr);
    }
    if (std::string why = checkCommon(common); !why.empty()) {
        std::cerr << "slapduel: " << why << "\n";
        return 2;
    }
    // The parser takes "nan" and "inf" as numbers, so finiteness has to be tested here.
    if (!isSeconds(seconds)) {
        std::cerr << "slapduel: --seconds needs seconds (0 or more), not " << seconds << "\n";
        return 2;
    }
    // Neither option can be marked as required, because either one is enough; the two counts are
    // added instead.
    for (auto* sub : {run, shot})
        if (*sub && sub->count("--script") + sub->count("--replay") == 0) {
            std::cerr << "slapduel: " << sub->get_name() << " needs --script FILE or --replay FILE\n";
            return 2;
        }
    // run and sim need no window, so they are dispatched before the window library is loaded and
    // work where loading it would fail.
    if (*run) return replaying.replay.empty() ? runScript(common, script, replaying) : runReplay(common, replaying);
    if (*sim) return runSim(common, simOptions);
#ifdef SLAP_WINDOW_LIBRARY
    std::string why;
    const WindowModule* window = WindowLibrary::load(why);
    if (!window) {
        std::cerr << "slapduel: " << why << "\n";
        return 2;
    }
    if (*shot) {
        ShotCommand* shots = window->openShots(shotDir, shotSize, why);
        if (!shots) {
            std::cerr << "slapduel: " << why << "\n";
            return 2;
        }
        // Starting at 2 lets the branch without --at print its message and still reach
        // closeShots(). A return between openShots() and closeShots() would skip that call.
        int status = 2;
        if (*shot && !replaying.replay.empty() && replaying.at.empty())
            std::cerr << "slapduel: shot --replay needs --at FRAME, the frames to draw\n";
        else
            status = replaying.replay.empty() ? runScript(common, shotScript, replaying, shots, window)
                                              : runReplay(common, replaying, shots, window);
        window->closeShots(shots);
        return status;
    }
    // Unlike run and shot, play falls back to the player's lasting store and not to a fresh
    // folder.
    const std::string store = common.prefs.empty() ? defaultPrefsPath(why) : common.prefs;
    if (store.empty()) {
        std::cerr << "slapduel: " << why << "\n";
        return 2;
    }
    HostOptions options = hostOptions(common, store);
    options.loadingScene = true;  // the game opens in its loading scene
    return window->play(options, seconds, replaying.record, renderer, std::cout, std::cerr);
#else
    if (*shot) {
        std::cerr << "slapduel: this build has no window front end, so it takes no screenshots\n";
        return 2;
    }
    return playHeadless(common, seconds);
#endif
}
