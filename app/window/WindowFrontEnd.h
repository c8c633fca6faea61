#pragma once
#include "app/window/Display.h"

#include <functional>
#include <memory>
#include <string>

namespace eng {
class Engine;
}

namespace window {

class FrameRenderer;
class NoticeBanner;
class SdlAudioDevice;
class SdlHaptics;

// What the window needs of the game it shows: one frame of real seconds, the
// application's quit (quit notifications, the save), run once, and a notice
// to show over the game at a number of seconds into the run (empty: none), and
// a word when the game is up.
struct GameHooks {
    std::function<void(float)> frame;
    std::function<void()> quit;
    std::function<std::string(double)> notice;
    // Once the first frame is on screen and the sound has opened (or failed to).
    std::function<void()> started = {};
};

// The game in an SDL window (or offscreen for screenshots): draws each frame,
// feeds the player's input in, plays the sound, and paces the frames to the
// game's target frame rate.
class WindowFrontEnd {
public:
    WindowFrontEnd();
    ~WindowFrontEnd();
    WindowFrontEnd(const WindowFrontEnd&) = delete;
    WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;

    // False, with `error()` saying why, when there is no window to be had.
    bool open(Display::Mode mode, int width = 0, int height = 0,
              Display::Renderer renderer = Display::Renderer::Automatic);
    const std::string& error() const { return display_.error(); }
    Display& display() { return display_; }
    const Display& display() const { return display_; }
    // Gives the canvas the window's shape (open() does, before a game is there); a new
    // shape lays `engine`'s scene out again. The loop calls it every frame: windows resize.
    void fitCanvas(eng::Engine& engine);

    // Installs the sound and haptic devices in `engine` (before the game starts,
    // so that its first sounds are heard: they are held until the mixer opens,
    // after the first frame). Missing hardware leaves the game silent. The
    // engine must go before the front end.
    void startDevices(eng::Engine& engine);
    // Whether the sound device found an output to play to.
    bool soundOn() const;
    // Opens the mixer and starts the sounds held since startDevices; the loop
    // calls it once the first frame is on screen.
    void openSound();

    // Runs the game until it quits: the window closed, a quit signal, the back
    // key, or `seconds` of real time (0: no limit). Ends with hooks.quit().
    void play(eng::Engine& engine, const GameHooks& hooks, double seconds = 0);

    // Draws the game as it is now, with `notice` across the top when there is one.
    void drawFrame(eng::Engine& engine, const std::string& notice = {});
    // Draws the game as it is now (with `notice`) and writes the picture to `file` (PNG).
    bool shot(eng::Engine& engine, const std::string& file, std::string& why, const std::string& notice = {});

    static constexpr int kDefaultFrameRate = 60;
    // The frames a second the game asks for, or the default when it asks for none.
    static int frameRate(eng::Engine& engine);
    // The longest step one frame may take, so a stall does not fast-forward the game.
    static constexpr float kMaxStep = 0.1f;

private:
    Display display_;
    std::unique_ptr<FrameRenderer> renderer_;
    std::unique_ptr<NoticeBanner> banner_;
    std::unique_ptr<SdlAudioDevice> audio_;
    std::unique_ptr<SdlHaptics> haptics_;
};

}  // namespace window
