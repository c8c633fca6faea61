#pragma once
#include "engine/audio/AudioDevice.h"
#include "engine/RecentList.h"

#include <string>
#include <vector>

namespace eng {

// Plays nothing and keeps a list of what it was asked to play (the newest
// kKept at least), so headless runs and tests can tell which sounds the game made.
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

    const std::vector<Played>& played() const { return played_.items(); }
    // Voices the sources asked to stop, in order.
    const std::vector<Voice>& stopped() const { return stopped_.items(); }
    void clear();

private:
    RecentList<Played, kKept> played_;
    RecentList<Voice, kKept> stopped_;
    Voice next_ = 1;
};

}  // namespace eng
