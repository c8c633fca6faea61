/*
 * Gates sound effects on the player's setting before they reach SoundPool, and subscribes to the
 * advertising and music events with handlers that do nothing. Main calls Init after the pool's
 * own, so the clips are loaded by then.
 */
#include "game/audio/AudioManager.h"

#include "game/audio/SoundPool.h"
#include "game/core/MgrMsg.h"
#include "game/data/PlayerManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"

void AudioManager::Init() {
    // Without that object in the scene, sound stays empty; effects still play, since they go
    // through the pool's points.
    if (eng::GameObject* go = eng::Engine::current().find("AudioManager/Sound"))
        sound = go->getComponent<eng::AudioSource>();
    MgrMsg::AdInterstitialClose.add(this, &AudioManager::AdInterstitialClose);
    MgrMsg::AdRewardClose.add(this, &AudioManager::AdRewardClose);
    MgrMsg::AdRewardShowFaild.add(this, &AudioManager::AdRewardFild);
    MgrMsg::AdInterstitialShowFaild.add(this, &AudioManager::AdInterstitialFaild);
    MgrMsg::AdInterstitialShow.add(this, &AudioManager::AdInterstitialShow);
    MgrMsg::AdRewardShow.add(this, &AudioManager::AdRewardShow);
    MgrMsg::ChangeMusic.add(this, &AudioManager::PlayBg);
}

void AudioManager::PlaySound(std::string_view clip) {
    if (PlayerManager::instance().GetIsSfx()) SoundPool::instance()->PlaySound(clip);
}

void AudioManager::PlaySoundAtk() {
    // With effects off the pool is not called, so its slap rotation stays where it was.
    if (PlayerManager::instance().GetIsSfx()) SoundPool::instance()->PlayAtkSound();
}

void AudioManager::PlayBg(bool /*isbool*/) {}

void AudioManager::ChangeBgAudioType(bool /*on*/) {}
