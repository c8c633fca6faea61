#include "app/window/SdlAudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace window {

SdlAudioDevice::~SdlAudioDevice() {
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [path, c] : chunks_)
            if (c) Mix_FreeChunk(c);
        Mix_CloseAudio();
    }
    if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::open() {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        eng::Log::infof("audio: no sound output ({}); the game runs silent", SDL_GetError());
        return false;
    }
    audioInit_ = true;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        eng::Log::infof("audio: no sound output ({}); the game runs silent", Mix_GetError());
        return false;
    }
    open_ = true;
    Mix_AllocateChannels(kChannels);
    channels_.assign(kChannels, 0);
    return true;
}

Mix_Chunk* SdlAudioDevice::chunk(const std::string& path) {
    if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) eng::Log::errorf("audio: cannot load '{}': {}", path, Mix_GetError());
    chunks_.emplace(path, c);
    return c;
}

eng::AudioDevice::Voice SdlAudioDevice::play(const eng::AudioClip& clip, float volume, bool loop) {
    Voice voice = next_++;
    if (!open_) return voice;
    Mix_Chunk* c = chunk(clip.path);
    if (!c) return voice;
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return voice;  // every channel busy: this one goes unheard
    Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    channels_[static_cast<size_t>(ch)] = voice;
    return voice;
}

int SdlAudioDevice::channelOf(Voice voice) const {
    if (voice == 0) return -1;
    auto it = std::find(channels_.begin(), channels_.end(), voice);
    return it == channels_.end() ? -1 : static_cast<int>(it - channels_.begin());
}

void SdlAudioDevice::stop(Voice voice) {
    int ch = channelOf(voice);
    if (ch < 0) return;
    // The channel may already play a later sound; this voice no longer owns it then.
    Mix_HaltChannel(ch);
    channels_[static_cast<size_t>(ch)] = 0;
}

bool SdlAudioDevice::playing(Voice voice) const {
    int ch = channelOf(voice);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

}  // namespace window
