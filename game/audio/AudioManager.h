#pragma once
#include "game/core/Singleton.h"
#include "engine/scene/Object.h"

#include <string_view>

namespace eng {
class AudioSource;
}

// The game's way to sound effects: checks the player's sound-effects setting
// and forwards to SoundPool. The game has no music; its hooks accept calls
// and play nothing.
class AudioManager : public Singleton<AudioManager> {
public:
    AudioManager() = default;

    eng::Weak<eng::AudioSource> BgMusic;
    eng::Weak<eng::AudioSource> sound;

    // Takes the scene's sound source and listens to the advertising events.
    void Init();

    void PlaySound(std::string_view clip);
    // The next slap clip; called at every slap impact.
    void PlaySoundAtk();

    void PlayBg(bool isbool);
    void ChangeBgAudioType(bool on);
    bool GetBgAudioEnable() const { return false; }

private:
    void AdInterstitialClose() {}
    void AdRewardClose(bool /*sucessed*/) {}
    void AdRewardFild() {}
    void AdInterstitialFaild() {}
    void AdInterstitialShow() {}
    void AdRewardShow() {}
};
