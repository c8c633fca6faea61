/*
 * Gates sound effects on the player's setting before they reach SoundPool, and hooks the manager
 * to the advertising and music events, whose handlers do nothing.
 */
#include "game/audio/AudioManager.h"

#include "game/audio/SoundPool.h"
#include "game/core/MgrMsg.h"
#include "game/data/PlayerManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"

void AudioManager::Init() {
    if (eng::GameObject* go = eng::Engine::current().find("AudioManager/Sound"))
        sound = go->getComponent<eng::AudioSource>();
    // The handlers capture a bare this, so the manager must outlive these subscriptions.
    MgrMsg::AdInterstitialClose.add([this] { AdInterstitialClose(); });
    MgrMsg::AdRewardClose.add([this](bool ok) { AdRewardClose(ok); });
    MgrMsg::AdRewardShowFaild.add([this] { AdRewardFild(); });
    MgrMsg::AdInterstitialShowFaild.add([this] { AdInterstitialFaild(); });
    MgrMsg::AdInterstitialShow.add([this] { AdInterstitialShow(); });
    MgrMsg::AdRewardShow.add([this] { AdRewardShow(); });
    MgrMsg::ChangeMusic.add([this](bool on) { PlayBg(on); });
}

void AudioManager::PlaySound(std::string_view clip) {
    if (PlayerManager::instance().GetIsSfx()) SoundPool::instance()->PlaySound(clip);
}

void AudioManager::PlaySoundAtk() {
    // The setting is read at each call. While it is off, the slap rotation does not advance
    // either.
    if (PlayerManager::instance().GetIsSfx()) SoundPool::instance()->PlayAtkSound();
}

void AudioManager::PlayBg(bool /*isbool*/) {}

void AudioManager::ChangeBgAudioType(bool /*on*/) {}
