#pragma once
#include "engine/scene/Component.h"
#include "engine/math/Color.h"

#include <cstdint>

namespace eng {

// A particle effect reduced to what the game asks of it (play, stop, is it
// still going) and what a renderer needs to draw a simple burst while it plays.
// It runs on scaled game time: a paused game freezes it.
class ParticleSystem final : public ComponentOf<ParticleSystem> {
public:
    ParticleSystem() = default;
    // A copy takes the settings only: it starts stopped, whatever the original is doing.
    ParticleSystem(const ParticleSystem& o);

    std::string_view typeName() const override { return "ParticleSystem"; }
    void load(const nlohmann::json& settings) override;

    // Starts from the beginning; a system already playing carries on, a hidden one stays stopped.
    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    bool isStopped() const { return !playing_; }
    // Seconds played in the current cycle.
    float time() const { return time_; }

    float duration() const { return duration_; }
    void setDuration(float s) { duration_ = s; }
    bool loop() const { return loop_; }
    void setLoop(bool on) { loop_ = on; }
    // Plays each time the object becomes active.
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }

    // Drawing settings.
    int emissionCount() const { return emissionCount_; }
    void setEmissionCount(int n) { emissionCount_ = n; }
    Color startColor() const { return startColor_; }
    void setStartColor(Color c) { startColor_ = c; }
    float startSize() const { return startSize_; }
    void setStartSize(float s) { startSize_ = s; }
    float startSpeed() const { return startSpeed_; }
    void setStartSpeed(float s) { startSpeed_ = s; }

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    float duration_ = 5;
    bool loop_ = true;
    bool playOnAwake_ = true;
    int emissionCount_ = 10;
    Color startColor_ = Color::white();
    float startSize_ = 1;
    float startSpeed_ = 5;

    bool playing_ = false;
    float time_ = 0;
    int64_t playFrame_ = -1;  // the frame play() ran in; that frame's time is not counted
};

}  // namespace eng
