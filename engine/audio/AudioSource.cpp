/*
 * Starts sounds on the device and tracks them by expected end time, without asking the device.
 * play owns the single main_ slot, playOneShot adds to shots_, and stop empties both.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/Engine.h"
#include "engine/scene/JsonRead.h"

#include <algorithm>
#include <limits>

namespace eng {

AudioSource::AudioSource(const AudioSource& o)
    : ComponentOf<AudioSource>(o), clip_(o.clip_), volume_(o.volume_), loop_(o.loop_), mute_(o.mute_) {}

void AudioSource::load(const nlohmann::json& settings) {
    Component::load(settings);
    jsonread::number(settings, "volume", volume_);
    jsonread::boolean(settings, "loop", loop_);
    jsonread::boolean(settings, "mute", mute_);
}

double AudioSource::now() const { return engine().time().unscaledTime(); }

// Skips muted sounds, which have no voice, and those whose time has run out.
void AudioSource::end(const Sound& s) {
    if (s.voice != 0 && s.endsAt > now()) engine().audioDevice().stop(s.voice);
}

void AudioSource::play() {
    if (!clip_ || !isActiveAndEnabled()) return;
    end(main_);
    // An infinite end time keeps a loop playing until end stops it.
    main_.endsAt = loop_ ? std::numeric_limits<double>::infinity() : now() + clip_->length;
    // Volume and mute are read here once; later setter calls do not reach this sound.
    main_.voice = mute_ ? 0 : engine().audioDevice().play(*clip_, volume_, loop_);
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> c, float volumeScale) {
    if (!c || !isActiveAndEnabled()) return;
    double t = now();
    // Finished shots are dropped only here and in stop.
    std::erase_if(shots_, [t](const Sound& s) { return s.endsAt <= t; });
    AudioDevice::Voice v = mute_ ? 0 : engine().audioDevice().play(*c, volume_ * volumeScale, false);
    shots_.push_back({v, t + c->length});
}

void AudioSource::stop() {
    end(main_);
    main_ = {};
    for (const Sound& s : shots_) end(s);
    shots_.clear();
}

bool AudioSource::isPlaying() const {
    // Answers before now() needs the engine.
    if (!gameObject()) return false;
    double t = now();
    if (main_.endsAt > t) return true;
    return std::any_of(shots_.begin(), shots_.end(), [t](const Sound& s) { return s.endsAt > t; });
}

void AudioSource::onDisable() { stop(); }

}  // namespace eng
