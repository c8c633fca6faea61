/*
 * Stands in for a sound device by logging play and stop requests; voice numbers run on from 1,
 * even across clear.
 */
#include "engine/audio/NullAudioDevice.h"

#include "engine/audio/AudioClip.h"

namespace eng {

AudioDevice::Voice NullAudioDevice::play(const AudioClip& clip, float volume, bool loop) {
    played_.push() = {clip.name, volume, loop};
    return next_++;
}

void NullAudioDevice::stop(Voice voice) { stopped_.push() = voice; }

void NullAudioDevice::clear() {
    played_.clear();
    stopped_.clear();
}

}  // namespace eng
