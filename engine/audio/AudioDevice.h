#pragma once
#include <cstdint>

namespace eng {

struct AudioClip;

// Where audio sources send their sounds. The window front end installs one that
// mixes real samples; otherwise a NullAudioDevice only records what was asked.
// Called on the main thread.
class AudioDevice {
public:
    // Names one playing sound; 0 is "nothing playing".
    using Voice = uint64_t;

    virtual ~AudioDevice() = default;

    virtual Voice play(const AudioClip& clip, float volume, bool loop) = 0;
    // Stopping a voice that has already ended does nothing.
    virtual void stop(Voice voice) = 0;

    // The installed device, or the shared null device when none is.
    static AudioDevice& current();
    // Installs `device` (nullptr: back to the null device). The caller keeps
    // ownership and must uninstall it before destroying it.
    static void install(AudioDevice* device);
};

}  // namespace eng
