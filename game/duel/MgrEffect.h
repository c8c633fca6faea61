#pragma once
#include "game/core/SingleMono.h"
#include "game/economy/SpawnCoin.h"

#include <vector>

namespace eng {
class GameObject;
class ParticleSystem;
}  // namespace eng

// The duel's particle effects (coin burst, revive, win) and the interface
// coin flights, each kind pooled from one template of the scene.
class MgrEffect : public SingleMono<MgrEffect> {
public:
    eng::Weak<eng::ParticleSystem> coinPr;
    eng::Weak<eng::ParticleSystem> winPre;
    eng::Weak<eng::ParticleSystem> revive;
    eng::Weak<SpawnCoin> UIcoin;
    std::vector<eng::Weak<eng::ParticleSystem>> coins;
    std::vector<eng::Weak<eng::ParticleSystem>> wins;
    std::vector<eng::Weak<eng::ParticleSystem>> revives;
    std::vector<eng::Weak<SpawnCoin>> UICoin;
    eng::Weak<eng::GameObject> EffectRoot;
    eng::Weak<eng::GameObject> UIEffectRoot;
    // The interface's height over the reference height 1334.
    float power = 1;

    void Init(std::function<void()> initComplete) override;
    void ShowCoin();
    void ShowRevive();
    // Plays half a second from now.
    void ShowWin();
    // Coins fly from the middle of the screen to the HUD's coin counter.
    void ShowUICoin();

private:
    using Pool = std::vector<eng::Weak<eng::ParticleSystem>>;
    static eng::ParticleSystem* findEffect(eng::GameObject* root, const char* name);
    // The first stopped member, else a copy of the template under `parent`.
    static eng::ParticleSystem* take(Pool& pool, const eng::Weak<eng::ParticleSystem>& pre, eng::GameObject* parent);
    static eng::ParticleSystem* place(Pool& pool, const eng::Weak<eng::ParticleSystem>& pre, eng::GameObject* parent,
                                      eng::Vec3 at);
    static void play(eng::ParticleSystem* ps);
    eng::Routine showwin(eng::Weak<eng::ParticleSystem> ps);
};
