#pragma once
#include "game/data/BigInt.h"
#include "game/duel/states/StateTable.h"
#include "game/duel/states/enemyState_Att.h"
#include "game/duel/states/enemyState_AttReady.h"
#include "game/duel/states/enemyState_Died.h"
#include "game/duel/states/enemyState_Hurt.h"
#include "game/duel/states/enemyState_HurtReady.h"
#include "game/duel/states/enemyState_Idle.h"
#include "game/duel/states/enemyState_KO.h"
#include "game/duel/states/enemyState_Stop.h"
#include "game/duel/states/enemyState_Win.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/routine/Routine.h"
#include "engine/math/Vec3.h"

#include <cstdint>
#include <string_view>

namespace eng {
class Animator;
class GameObject;
class Image;
class ParticleSystem;
class Text;
}  // namespace eng

class CtrPlayerNew;

// One opponent at the desk, added to a pooled model for that opponent's life:
// its state machine, HP, bar and name label, hurt look and prop, boss flame
// and the knocked-out flight across the room.
class CtrEnemyNew : public eng::Component,
                    public StateTable<enemyState, enemyState_Idle, enemyState_Att, enemyState_Hurt, enemyState_Died,
                                      enemyState_HurtReady, enemyState_KO, enemyState_Win, enemyState_Stop,
                                      enemyState_AttReady> {
public:
    static constexpr std::string_view kFirePath = "Bip001/effect/fire";
    static constexpr std::string_view kHurtPath =
        "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Spine2/Bip001 Neck/Bip001 Head/hurt";
    static constexpr float kBossScale = 1.3f;

    CtrEnemyNew();
    ~CtrEnemyNew() override;

    int32_t skin_id = 0;
    int32_t count = 0;        // hits taken in normal exchanges
    int32_t count_click = 0;  // hits taken in tap-accelerated exchanges
    eng::Weak<eng::Animator> ani;
    eng::Weak<CtrPlayerNew> _Player;
    bool inited = false;
    bool isBoss = false;
    bool isdied = false;
    BigInt HP;
    BigInt _HP;  // HP at placement
    eng::Weak<eng::Image> hpFill;
    eng::Weak<eng::Text> Hp_text;
    eng::Weak<eng::ParticleSystem> particle;  // the boss flame
    eng::Weak<eng::GameObject> hurtPr;
    bool showhurt = false;
    eng::Weak<eng::Image> flag;
    eng::Weak<eng::Text> Name;
    // The four legs of the knocked-out flight, in world space.
    static constexpr eng::Vec3 pathPoints1{2.164027f, 2.05f, 7.274569f};
    static constexpr eng::Vec3 pathPoints2{2.164027f, 11, 0.31f};
    static constexpr eng::Vec3 pathPoints3{2.164027f, 1.6f, -7.39f};
    static constexpr eng::Vec3 pathPoints4{17.54f, 1.82f, 0.47f};
    bool isShow_hurtEffect = false;

    void Init(CtrPlayerNew* player, bool isboss, int32_t skinId);
    void update() override;
    // Redraws the HP bar 0.2 s from now, in step with the floating number.
    void Hurt();
    // The hurt look, once per opponent.
    void showHurtEffect();
    // Starts the death routine: the next opponent in 0.5 s, this one gone 1 s later.
    void Diede();
    // Hides the model (it stays in its pool) and removes this controller.
    void dispose();
    // The knocked-out flight; with `show` the win popup opens at its end.
    void Fly(bool show);

private:
    eng::Routine Died();
    eng::Routine HurtBar();
    void FlyLeg(int leg, bool show);
};
