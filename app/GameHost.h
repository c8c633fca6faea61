#pragma once
#include "engine/Engine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class ReplayRecorder;

struct HostOptions {
    std::string prefsPath;   // the store file; empty: memory only
    std::string contentDir;  // where content/ lives
    std::string logPath;     // extra log file; empty: none
    std::string adsPolicy;   // the advertising stand-in's behaviour; empty: its default
    uint32_t seed = 1;
    bool consoleLog = false;
    bool skipTutorial = false;  // start with the tutorial marked finished
    bool loadingScene = false;  // start in the loading scene, as the game does, instead of in the main scene
    float autosaveSeconds = 30;  // between saves while the game runs; 0: none
    bool adsWorkOnMainThread = false;  // see eng::EngineConfig
};

// Owns one running game: the engine, the registered components and the main
// scene. Every front end (script driver, window, simulator) drives one.
class GameHost {
public:
    explicit GameHost(HostOptions options);
    ~GameHost();

    eng::Engine& engine() { return *engine_; }
    const HostOptions& options() const { return options_; }

    // Loads the loading scene (which goes on to the main scene) or the main scene itself.
    void boot();
    // One frame of `dt` real seconds. A quit the game asks for in it is answered
    // at the frame's end (finish()): a front end only stops once hasQuit().
    // `inFrame`, if given, runs just before that answer.
    void frame(float dt, const std::function<void()>& inFrame = nullptr);
    // Quits the way the application does: quit notifications (the quit save), once.
    void quit();
    // Ends the game as a quit is answered: quit(), or abandon() for a game that
    // cannot be played, whose save is left as it was.
    void finish();
    bool hasQuit() const { return quit_; }
    // Whether the main scene's start-up has run to its end (the managers up, the tutorial shown).
    bool startedUp() const;
    // Why the game cannot be played (the main scene would not load); empty while it can.
    // Checked after boot and after every frame that found a content file bad.
    const std::string& unplayable() const { return unplayable_; }
    // Ends a game that cannot be played without the quit notifications, so nothing is saved.
    void abandon() { quit_ = true; }

    // Records the game from boot on (set before boot()); nullptr: no recording.
    void setRecorder(ReplayRecorder* recorder) { recorder_ = recorder; }
    // Sets the advertising stand-in's behaviour between frames, as a script's "ads" does;
    // false for a name it does not know.
    bool setAdPolicy(std::string_view name);

    // The exit status of a run that could not be played.
    static constexpr int kUnplayable = 4;
    static constexpr float kStep = 1.0f / 60.0f;

private:
    void checkPlayable();

    HostOptions options_;
    std::string unplayable_;
    size_t faultsSeen_ = 0;
    std::unique_ptr<eng::Engine> engine_;
    ReplayRecorder* recorder_ = nullptr;
    bool quit_ = false;
};
