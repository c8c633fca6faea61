#pragma once
#include <cstdint>

namespace eng {

struct AudioClip;

// Where audio sources send their sounds (Engine::audioDevice()). The window
// front end installs one that mixes real samples; otherwise the engine's
// NullAudioDevice only records what was asked. Called on the main thread.
class AudioDevice {
public:
    // Names one playing sound; 0 is "nothing playing".
    using Voice = uint64_t;

    virtual ~AudioDevice() = default;

    virtual Voice play(const AudioClip& clip, float volume, bool loop) = 0;
    // Stopping a voice that has already ended does nothing.
    virtual void stop(Voice voice) = 0;
};

}  // namespace eng
