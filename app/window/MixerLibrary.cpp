/*
 * Fills a table of mixer function pointers, either from the linked-in functions or by looking each
 * up in a shared library. handle_ is set last and marks success, so a later load() returns at
 * once, while a failed one leaves it null and may be tried again. The pointers may be called only
 * after load() has returned true.
 */
#include "app/window/MixerLibrary.h"

#include <dlfcn.h>

namespace window {

#ifdef SLAP_MIXER_LINKED
// The browser build links the mixer into the program: there is nothing to load.
bool MixerLibrary::load(std::string&) {
    if (handle_) return true;
    openAudio = &Mix_OpenAudio;
    closeAudio = &Mix_CloseAudio;
    allocateChannels = &Mix_AllocateChannels;
    loadWavRW = &Mix_LoadWAV_RW;
    freeChunk = &Mix_FreeChunk;
    playChannel = &Mix_PlayChannel;
    haltChannel = &Mix_HaltChannel;
    volume = &Mix_Volume;
    playing = &Mix_Playing;
    // There is no library handle here; any non-null value makes loaded() true.
    handle_ = this;
    return true;
}
#else
namespace {

template <class F>
bool find(void* handle, const char* name, F& out, std::string& why) {
    out = reinterpret_cast<F>(dlsym(handle, name));
    if (!out) why = std::string("no ") + name + " in " + SLAP_MIXER_LIBRARY;
    return out != nullptr;
}

}  // namespace

bool MixerLibrary::load(std::string& why) {
    if (handle_) return true;
    void* h = dlopen(SLAP_MIXER_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        const char* e = dlerror();
        why = e ? e : "cannot load " SLAP_MIXER_LIBRARY;
        return false;
    }
    bool ok = find(h, "Mix_OpenAudio", openAudio, why) && find(h, "Mix_CloseAudio", closeAudio, why) &&
              find(h, "Mix_AllocateChannels", allocateChannels, why) && find(h, "Mix_LoadWAV_RW", loadWavRW, why) &&
              find(h, "Mix_FreeChunk", freeChunk, why) && find(h, "Mix_PlayChannel", playChannel, why) &&
              find(h, "Mix_HaltChannel", haltChannel, why) && find(h, "Mix_Volume", volume, why) &&
              find(h, "Mix_Playing", playing, why);
    // Pointers found before the missing one would dangle once the library is closed, so the whole
    // object goes back to empty.
    if (!ok) {
        dlclose(h);
        *this = MixerLibrary{};
        return false;
    }
    handle_ = h;
    return true;
}
#endif

}  // namespace window
