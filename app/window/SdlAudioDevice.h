#pragma once
#include "engine/audio/AudioDevice.h"

#include <map>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace window {

// The engine's audio sources played through SDL_mixer. A machine without
// sound output is no error: the device then runs silent, says so once in the
// log, and hands out voices that play nothing.
class SdlAudioDevice final : public eng::AudioDevice {
public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Opens the sound output; false when there is none (the device stays usable, silent).
    bool open();
    bool silent() const { return !open_; }

    Voice play(const eng::AudioClip& clip, float volume, bool loop) override;
    void stop(Voice voice) override;
    // Whether the sound `voice` names is still being mixed.
    bool playing(Voice voice) const;

    static constexpr int kChannels = 32;

private:
    Mix_Chunk* chunk(const std::string& path);
    int channelOf(Voice voice) const;

    bool open_ = false;
    bool audioInit_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;  // nullptr: could not be loaded
    std::vector<Voice> channels_;               // the voice each mixer channel last played
    Voice next_ = 1;
};

}  // namespace window
