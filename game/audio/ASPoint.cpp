/*
 * Plays a clip on the object's audio source and keeps the point marked busy until a delay routine
 * frees it for SoundPool's next search.
 */
#include "game/audio/ASPoint.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/Log.h"

void ASPoint::awake() { audioSource = gameObject()->getComponent<eng::AudioSource>(); }

void ASPoint::PlayAudio(const std::shared_ptr<const eng::AudioClip>& clip) {
    if (!audioSource) audioSource = gameObject()->getComponent<eng::AudioSource>();
    eng::AudioSource* source = audioSource.get();
    if (!source) {
        eng::Log::errorf("ASPoint: no audio source on {}", gameObject()->path());
        return;
    }
    // Cleared only after a source is found, because Delay, started below, is what sets it again.
    canUse = false;
    if (source->clip() != clip) source->setClip(clip);
    source->play();
    startRoutine(Delay());
}

eng::Routine ASPoint::Delay() {
    co_await eng::WaitSeconds{1.5f};
    canUse = true;
}
