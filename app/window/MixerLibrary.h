#pragma once
#include <SDL_mixer.h>

#include <string>

namespace window {

// SDL_mixer's functions, looked up at run time. The mixer and the dozen codec
// libraries it pulls in cost the process more to load and link than the rest
// of start-up, so the window loads it once the first frame is on screen.
// The library stays loaded for the rest of the process.
class MixerLibrary {
public:
    // Loads the library once; false, with `why`, when it or one of its functions is missing.
    bool load(std::string& why);
    bool loaded() const { return handle_ != nullptr; }

    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) loadWavRW = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_PlayChannel) playChannel = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
    decltype(&Mix_Playing) playing = nullptr;

private:
    void* handle_ = nullptr;
};

}  // namespace window
