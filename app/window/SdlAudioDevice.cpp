/*
 * Plays clips through SDL_mixer, which is loaded late. state_ goes from Closed to Held, where
 * SDL's audio is up and play() only queues, and then to Open, where the queue is started; a
 * failure at either step ends in Silent. Each play() gets its own voice number, and channels_
 * records which voice was last started on each mixer channel, 0 for none, which is how stop() and
 * playing() find it.
 */
#include "app/window/SdlAudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"
#include "engine/io/ContentFaults.h"
#include "engine/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace window {

SdlAudioDevice::~SdlAudioDevice() {
    unloadAll();
    if (state_ == State::Open) mix_.closeAudio();
    if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::unloadAll() {
    held_.clear();
    if (state_ != State::Open) return;
    // Channels are halted first, since they play out of the chunks freed next.
    mix_.haltChannel(-1);
    for (auto& [path, c] : chunks_)
        if (c) mix_.freeChunk(c);
    chunks_.clear();
    std::fill(channels_.begin(), channels_.end(), 0);
}

bool SdlAudioDevice::goSilent(const char* why) {
    eng::Log::infof("audio: no sound output ({}); the game runs silent", why);
    state_ = State::Silent;
    held_.clear();
    return false;
}

bool SdlAudioDevice::openOutput() {
    // The work is done once; later calls only tell whether the device has gone silent.
    if (state_ != State::Closed) return state_ != State::Silent;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return goSilent(SDL_GetError());
    audioInit_ = true;
    state_ = State::Held;
    return true;
}

bool SdlAudioDevice::open() {
    if (!openOutput()) return false;
    if (state_ == State::Open) return true;
    std::string why;
    if (!mix_.load(why)) return goSilent(why.c_str());
    if (mix_.openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) return goSilent(Mix_GetError());
    state_ = State::Open;
    mix_.allocateChannels(kChannels);
    channels_.assign(kChannels, 0);
    // Held sounds keep the voice numbers play() gave out, so a caller can still stop them or ask
    // after them.
    for (const HeldSound& s : held_) start(s.path, s.volume, s.loop, s.voice);
    held_.clear();
    return true;
}

Mix_Chunk* SdlAudioDevice::chunk(const std::string& path) {
    if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
    // Read here, its header's sizes bounded by the file, so the mixer never sets
    // aside more than the file holds (a damaged size asked for gigabytes).
    Mix_Chunk* c = nullptr;
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.bad() && !bytes.empty()) {
        eng::WavFile::boundSizes(bytes);
        c = mix_.loadWavRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    } else {
        // Mix_GetError() reads SDL's own error text, so this is what the report below shows.
        SDL_SetError("cannot read the file");
    }
    if (!c) eng::ContentFaults::tell("audio", path, std::string("cannot be read as a sound: ") + Mix_GetError());
    // A null is kept too: a bad file is read and told once, until unloadAll() forgets it.
    chunks_.emplace(path, c);
    return c;
}

void SdlAudioDevice::start(const std::string& path, float volume, bool loop, Voice voice) {
    Mix_Chunk* c = chunk(path);
    if (!c) return;
    int ch = mix_.playChannel(-1, c, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return;  // every channel busy: this one goes unheard
    // A channel keeps the volume of its last sound, so each start sets it: 0.5 becomes 64 of
    // MIX_MAX_VOLUME's 128.
    mix_.volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    channels_[static_cast<size_t>(ch)] = voice;
}

eng::AudioDevice::Voice SdlAudioDevice::play(const eng::AudioClip& clip, float volume, bool loop) {
    // A number is given even when nothing will sound; stop() and playing() then find no channel
    // for it.
    Voice voice = next_++;
    if (state_ == State::Open) start(clip.path, volume, loop, voice);
    // No more held than there are channels to start them on.
    else if (state_ == State::Held && held_.size() < kChannels) held_.push_back({clip.path, volume, loop, voice});
    return voice;
}

int SdlAudioDevice::channelOf(Voice voice) const {
    if (voice == 0) return -1;
    auto it = std::find(channels_.begin(), channels_.end(), voice);
    return it == channels_.end() ? -1 : static_cast<int>(it - channels_.begin());
}

void SdlAudioDevice::stop(Voice voice) {
    std::erase_if(held_, [voice](const HeldSound& s) { return s.voice == voice; });
    int ch = channelOf(voice);
    if (ch < 0) return;
    // The channel may already play a later sound; this voice no longer owns it then.
    mix_.haltChannel(ch);
    channels_[static_cast<size_t>(ch)] = 0;
}

bool SdlAudioDevice::playing(Voice voice) const {
    if (std::any_of(held_.begin(), held_.end(), [voice](const HeldSound& s) { return s.voice == voice; }))
        return true;
    int ch = channelOf(voice);
    // channels_ is not cleared when a sound ends by itself, so the mixer has the last word.
    return ch >= 0 && mix_.playing(ch) != 0;
}

}  // namespace window
