#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <memory>

namespace eng {
class AudioSource;
struct AudioClip;
}  // namespace eng

// One sound point of the pool: plays a clip on its object's audio source and
// is free again 1.5 s of game time after it started, whatever the clip's length.
// Not copied with its object: the pool adds a fresh point to every copy.
class ASPoint : public eng::Component {
public:
    eng::Weak<eng::AudioSource> audioSource;
    bool canUse = true;

    void awake() override;
    void PlayAudio(const std::shared_ptr<const eng::AudioClip>& clip);

private:
    eng::Routine Delay();
};
