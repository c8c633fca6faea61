#pragma once
#include <iosfwd>
#include <string>

class GameHost;
class ScriptDriver;
class ShotCommand;
struct HostOptions;

// The front ends that draw (the window and the screenshot run), built as a
// library of their own with SDL and its picture and font libraries, so that
// the headless commands (run, sim, prefs) never load any of them.
struct WindowModule {
    int (*play)(const HostOptions& options, double seconds, const std::string& recordPath, const std::string& renderer,
                std::ostream& out, std::ostream& err);
    // Opens the offscreen view and makes the folder; nullptr, with `why`, when either fails.
    ShotCommand* (*openShots)(const std::string& folder, std::string& why);
    void (*attachShots)(ShotCommand& shots, GameHost& host, ScriptDriver& driver);
    // Draws the game as it is and writes FOLDER/NAME.png; false, with `why`, when it cannot.
    bool (*takeShot)(ShotCommand& shots, GameHost& host, const std::string& name, std::string& why);
    void (*closeShots)(ShotCommand* shots);
};

// The library's one entry point, looked up by this name.
extern "C" const WindowModule* slapduelWindowModule();
