#pragma once
#include "engine/audio/AudioDevice.h"
#include "engine/util/BoundedRing.h"

#include <string>
#include <vector>

namespace eng {

// Plays nothing and keeps a list of what it was asked to play (the newest
// kKept), so headless runs and tests can tell which sounds the game made.
class NullAudioDevice final : public AudioDevice {
public:
    struct Played {
        std::string clip;  // the clip's name
        float volume = 1;
        bool loop = false;
    };

    Voice play(const AudioClip& clip, float volume, bool loop) override;
    void stop(Voice voice) override;

    static constexpr std::size_t kKept = 1000;

    const BoundedRing<Played>& played() const { return played_; }
    // Voices the sources asked to stop, in order.
    const BoundedRing<Voice>& stopped() const { return stopped_; }
    void clear();

private:
    BoundedRing<Played> played_{kKept};
    BoundedRing<Voice> stopped_{kKept};
    Voice next_ = 1;
};

}  // namespace eng
