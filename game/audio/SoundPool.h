#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/audio/ASPoint.h"

namespace eng {
class GameObject;
struct AudioClip;
}  // namespace eng

// Owns the sound clips and the pool of sound points, so that effects can
// overlap. The pool starts from the scene's "AudioManager/Sound" and grows by
// copying it when every point is busy.
class SoundPool : public eng::Component {
public:
    static constexpr std::string_view clip_Atk1 = "Atk1";
    static constexpr std::string_view clip_Atk2 = "Atk2";
    static constexpr std::string_view clip_Atk3 = "Atk3";
    static constexpr std::string_view clip_Atk4 = "Atk4";
    static constexpr std::string_view clip_Atk5 = "Atk5";
    static constexpr std::string_view clip_Atk6 = "Atk6";
    static constexpr std::string_view clip_Boss1 = "Boss1";
    static constexpr std::string_view clip_Boss2 = "Boss2";
    static constexpr std::string_view clip_Ctr = "Ctr";
    static constexpr std::string_view clip_leveUp = "leveUp";
    static constexpr std::string_view clip_levelUp_item = "levelUp_item";
    static constexpr std::string_view clip_Money1 = "Money1";
    static constexpr std::string_view clip_Money2 = "Money2";
    static constexpr std::string_view clip_Open = "Open";
    static constexpr std::string_view clip_Pause = "Pause";
    // The slap rotation, shared by both fighters.
    static constexpr std::array<std::string_view, 6> atks{clip_Atk1, clip_Atk2, clip_Atk3,
                                                          clip_Atk4, clip_Atk5, clip_Atk6};
    // How many played clip names the history keeps.
    static constexpr size_t kHistory = 20;

    // Made on first access on a scene object of its own, "SoundPool".
    static SoundPool* instance();
    // The pool if it has been made, without making it.
    static SoundPool* existing();

    eng::Weak<eng::GameObject> root;
    eng::Weak<eng::GameObject> per;
    std::vector<eng::Weak<ASPoint>> Sounds;
    std::map<std::string, std::shared_ptr<const eng::AudioClip>, std::less<>> audioClips;
    int32_t index = 0;

    void Init();
    // Plays a clip by name on a free point; an unknown name plays nothing.
    void PlaySound(std::string_view clip);
    // The next slap clip of the rotation.
    void PlayAtkSound();

    // Names of the clips played so far, oldest first, the last kHistory of them.
    const std::vector<std::string>& played() const { return played_; }

private:
    ASPoint* freePoint();

    std::vector<std::string> played_;  // full, it turns over in place: no allocation per sound
};
