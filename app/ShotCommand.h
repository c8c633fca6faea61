#pragma once
#include <functional>
#include <memory>
#include <string>

class GameHost;
class ScriptDriver;

namespace window {
class WindowFrontEnd;
}

// The screenshot run's "shot NAME": draws the game as it is at that line of
// the script, exactly as the window would show it, and writes FOLDER/NAME.png.
// The pictures come from SDL's offscreen driver and software renderer, so they
// need no display and are the same on every machine.
class ShotCommand {
public:
    ShotCommand();
    ~ShotCommand();
    ShotCommand(const ShotCommand&) = delete;
    ShotCommand& operator=(const ShotCommand&) = delete;

    // Opens the offscreen view of `size` pixels ("750x1334") and makes the folder; false (with
    // `why`) when the size is no size or either fails.
    bool open(const std::string& folder, const std::string& size, std::string& why);
    // "WIDTHxHEIGHT", each 16 to 8192 pixels; false when it is not that.
    static bool parseSize(const std::string& text, int& width, int& height);
    // Gives `driver` the command, drawing `host`'s game.
    void attach(GameHost& host, ScriptDriver& driver);
    // The notice the window would show over the game then (empty: none).
    void setNotice(std::function<std::string()> notice) { notice_ = std::move(notice); }
    // Draws `host`'s game as it is now (with the notice) into FOLDER/NAME.png; false with `why`.
    bool take(GameHost& host, const std::string& name, std::string& why);

    // A plain file name that stays inside the folder: letters, digits, '.', '_' and '-', not starting with '.'.
    static bool validName(const std::string& name);

private:
    std::unique_ptr<window::WindowFrontEnd> view_;
    std::string folder_;
    std::function<std::string()> notice_;
};
