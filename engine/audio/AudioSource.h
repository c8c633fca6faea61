#pragma once
#include "engine/audio/AudioDevice.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace eng {

struct AudioClip;

// Plays clips through the installed audio device. A sound counts as playing
// until its clip's length has passed in real time (a looping clip until it is
// stopped). Hiding or disabling the source stops it; a muted source plays
// silently: it counts as playing but sends nothing to the device.
class AudioSource final : public ComponentOf<AudioSource> {
public:
    AudioSource() = default;
    // A copy takes the settings only, not the sounds the original is playing.
    AudioSource(const AudioSource& o);

    std::string_view typeName() const override { return "AudioSource"; }
    void load(const nlohmann::json& settings) override;

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    void setClip(std::shared_ptr<const AudioClip> c) { clip_ = std::move(c); }
    float volume() const { return volume_; }
    void setVolume(float v) { volume_ = v; }
    bool loop() const { return loop_; }
    void setLoop(bool on) { loop_ = on; }
    bool mute() const { return mute_; }
    void setMute(bool on) { mute_ = on; }

    // Plays `clip()` from the start, replacing what play() started before.
    // Does nothing without a clip or while the source is inactive or disabled.
    void play();
    // Plays `c` once alongside anything already playing; the source's clip stays as it is.
    void playOneShot(std::shared_ptr<const AudioClip> c, float volumeScale = 1);
    // Stops every sound of this source.
    void stop();
    bool isPlaying() const;

    void onDisable() override;

private:
    struct Sound {
        AudioDevice::Voice voice = 0;  // 0 when muted
        double endsAt = 0;             // real seconds
    };

    double now() const;
    void end(const Sound& s);

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1;
    bool loop_ = false;
    bool mute_ = false;

    Sound main_;
    std::vector<Sound> shots_;
};

}  // namespace eng
