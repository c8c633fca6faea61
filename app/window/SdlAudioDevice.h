#pragma once
#include "app/window/MixerLibrary.h"
#include "engine/audio/AudioDevice.h"

#include <map>
#include <string>
#include <vector>

namespace window {

// The engine's audio sources played through SDL_mixer. A machine without
// sound output is no error: the device then runs silent, says so once in the
// log, and hands out voices that play nothing.
//
// Opening comes in two steps so that the mixer library loads after the first
// frame: `openOutput` only asks SDL for a sound output; sounds played after it
// are held and start when `open` has loaded and opened the mixer.
class SdlAudioDevice final : public eng::AudioDevice {
public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Finds the sound output; false when there is none (the device stays usable, silent).
    bool openOutput();
    // Opens the sound output and the mixer, then starts the sounds held since
    // `openOutput`; false when either is missing (the device stays usable, silent).
    bool open();
    bool silent() const { return state_ == State::Silent; }

    Voice play(const eng::AudioClip& clip, float volume, bool loop) override;
    void stop(Voice voice) override;
    // Whether the sound `voice` names is still being mixed (or held to be).
    bool playing(Voice voice) const;
    // Stops every sound and drops the loaded samples, so the next play loads its file again.
    void unloadAll();

    static constexpr int kChannels = 32;

private:
    enum class State { Closed, Held, Open, Silent };
    struct HeldSound {
        std::string path;
        float volume;
        bool loop;
        Voice voice;
    };

    bool goSilent(const char* why);
    void start(const std::string& path, float volume, bool loop, Voice voice);
    Mix_Chunk* chunk(const std::string& path);
    int channelOf(Voice voice) const;

    State state_ = State::Closed;
    bool audioInit_ = false;
    MixerLibrary mix_;
    std::vector<HeldSound> held_;
    std::map<std::string, Mix_Chunk*> chunks_;  // nullptr: could not be loaded
    std::vector<Voice> channels_;               // the voice each mixer channel last played
    Voice next_ = 1;
};

}  // namespace window
