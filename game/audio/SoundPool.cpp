/*
 * Loads the clips by name, picks a free ASPoint for each sound and records what was handed to it.
 * Init has to run before the first sound, since it fills both the clip map and the template that
 * new points are copied from.
 */
#include "game/audio/SoundPool.h"

#include "game/core/FindOrLog.h"
#include "engine/audio/AudioClip.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/Log.h"
#include "engine/io/Resources.h"

#include <algorithm>

SoundPool* SoundPool::instance() { return eng::Engine::current().scene().singleOn<SoundPool>("SoundPool"); }

SoundPool* SoundPool::existing() { return eng::Engine::current().scene().existing<SoundPool>(); }

void SoundPool::Init() {
    auto& engine = eng::Engine::current();
    root = engine.find("AudioManager");
    per = FindOrLog::scene("SoundPool", "AudioManager/Sound");
    if (per) Sounds.emplace_back(per->addComponent<ASPoint>());
    // Clips are keyed by name, so a later one with the same name replaces the earlier.
    for (auto& clip : engine.resources().loadAllClips("Sound")) audioClips[clip->name] = clip;
}

// The last free point, as the pool has always picked; a copy of the template when all are busy.
ASPoint* SoundPool::freePoint() {
    ASPoint* point = nullptr;
    for (auto& s : Sounds)
        if (ASPoint* p = s.get(); p && p->canUse) point = p;
    // Without a template the pool cannot grow, and the result may be null.
    if (point || !per) return point;
    eng::GameObject* copy = eng::Engine::current().instantiate(*per, root.get());
    point = copy->addComponent<ASPoint>();
    Sounds.emplace_back(point);
    return point;
}

void SoundPool::PlaySound(std::string_view clip) {
    ASPoint* point = freePoint();
    auto found = audioClips.find(clip);
    if (found == audioClips.end()) {
        eng::Log::errorf("SoundPool: no clip named \"{}\"", clip);
        return;
    }
    if (!point) return;
    point->PlayAudio(found->second);
    if (played_.size() < kHistory) {
        played_.emplace_back(clip);
    } else {
        // The oldest name moves to the back, where assign overwrites it and can reuse its buffer.
        std::rotate(played_.begin(), played_.begin() + 1, played_.end());
        played_.back().assign(clip);
    }
}

void SoundPool::PlayAtkSound() {
    PlaySound(atks[static_cast<size_t>(index)]);
    // Wraps after the last clip: with six, index 5 gives 6 % 6 = 0.
    index = (index + 1) % static_cast<int32_t>(atks.size());
}
