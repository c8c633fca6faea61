/*
 * Runs a particle effect as a small clock that a renderer can read; no particles are simulated
 * here. Enabling may call play(), update() then adds scaled frame time until the duration is
 * reached, and the clock either stops or wraps into the next cycle. Disabling stops it.
 */
#include "engine/world/ParticleSystem.h"

#include "engine/Engine.h"
#include "engine/scene/JsonRead.h"

#include <cmath>

namespace eng {

ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : ComponentOf<ParticleSystem>(o),
      duration_(o.duration_),
      loop_(o.loop_),
      playOnAwake_(o.playOnAwake_),
      emissionCount_(o.emissionCount_),
      startColor_(o.startColor_),
      startSize_(o.startSize_),
      startSpeed_(o.startSpeed_) {}

void ParticleSystem::load(const nlohmann::json& settings) {
    Component::load(settings);
    jsonread::number(settings, "duration", duration_);
    jsonread::boolean(settings, "loop", loop_);
    jsonread::boolean(settings, "playOnAwake", playOnAwake_);
    jsonread::integer(settings, "emissionCount", emissionCount_);
    jsonread::color(settings, "startColor", startColor_);
    jsonread::number(settings, "startSize", startSize_);
    jsonread::number(settings, "startSpeed", startSpeed_);
}

void ParticleSystem::play() {
    // A hidden effect would never run out and so never come free again.
    if (playing_ || !isActiveAndEnabled()) return;
    playing_ = true;
    time_ = 0;
    // Remembered so that update() in this same frame adds nothing: that delta covers time before
    // the effect began.
    playFrame_ = engine().time().frameCount();
}

void ParticleSystem::stop() {
    playing_ = false;
    time_ = 0;
}

void ParticleSystem::onEnable() {
    if (playOnAwake_) play();
}

// A hidden effect is gone; showing it again starts afresh.
void ParticleSystem::onDisable() { stop(); }

void ParticleSystem::update() {
    if (!playing_ || engine().time().frameCount() == playFrame_) return;
    time_ += engine().time().deltaTime();
    if (time_ < duration_) return;
    if (!loop_) {
        stop();
    } else {
        // Keeps the overshoot so that loops don't drift: 5.2 s of a 5 s cycle goes on from 0.2. A
        // zero duration skips fmod, which would give NaN.
        time_ = duration_ > 0 ? std::fmod(time_, duration_) : 0;
    }
}

}  // namespace eng
