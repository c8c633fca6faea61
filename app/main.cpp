#include "GameHost.h"
#include "ScriptDriver.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>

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
    uint32_t seed = 0;
    bool seedGiven = false;
};

HostOptions hostOptions(const Common& c, const std::string& prefs) {
    HostOptions o;
    o.prefsPath = prefs;
    o.contentDir = c.content;
    o.logPath = c.log;
    o.seed = c.seedGiven ? c.seed
                         : static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return o;
}

void addCommon(CLI::App* app, Common& c) {
    app->add_option("--prefs", c.prefs, "preference store file");
    app->add_option("--content", c.content, "content folder")->check(CLI::ExistingDirectory);
    app->add_option("--log", c.log, "also write the log to this file");
    app->add_option_function<uint32_t>(
        "--seed", [&c](uint32_t s) { c.seed = s; c.seedGiven = true; }, "random seed");
}

int runScript(const Common& c, const std::string& scriptPath) {
    std::ifstream file;
    std::istream* in = &std::cin;
    if (scriptPath != "-") {
        file.open(scriptPath);
        if (!file) {
            std::cerr << "slapduel: cannot read script " << scriptPath << "\n";
            return 2;
        }
        in = &file;
    }
    bool temporary = c.prefs.empty();
    std::string prefs = temporary ? temporaryPrefsPath() : c.prefs;
    int status = 0;
    {
        GameHost host(hostOptions(c, prefs));
        host.boot();
        ScriptDriver driver(host, std::cout);
        if (!driver.run(*in)) {
            std::cerr << "slapduel: " << driver.error() << "\n";
            status = 2;
        }
        host.quit();
    }
    if (temporary) {
        std::error_code ec;
        fs::remove_all(fs::path(prefs).parent_path(), ec);
    }
    return status;
}

int playHeadless(const Common& c, double seconds) {
    std::cout << "No window front end yet: running the game headless for " << seconds << " s.\n";
    GameHost host(hostOptions(c, c.prefs.empty() ? defaultPrefsPath() : c.prefs));
    host.boot();
    int frames = static_cast<int>(seconds / GameHost::kStep);
    for (int i = 0; i < frames && !host.engine().quitRequested(); ++i) host.frame(GameHost::kStep);
    host.quit();
    std::cout << "Ran " << host.engine().time().frameCount() << " frames.\n";
    return 0;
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
    double seconds = 3;
    play->add_option("--seconds", seconds, "headless run length");

    for (auto* sub : {run, play}) addCommon(sub, common);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "slapduel: " << e.what() << "\n";
        return 2;
    }
    if (*run) return runScript(common, script);
    return playHeadless(common, seconds);
}
