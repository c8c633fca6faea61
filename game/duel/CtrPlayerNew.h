#pragma once
#include "game/data/BigInt.h"
#include "game/duel/states/StateTable.h"
#include "game/duel/states/playerState_Att.h"
#include "game/duel/states/playerState_AttReady.h"
#include "game/duel/states/playerState_Died.h"
#include "game/duel/states/playerState_Hurt.h"
#include "game/duel/states/playerState_HurtReady.h"
#include "game/duel/states/playerState_Idle.h"
#include "game/duel/states/playerState_KO.h"
#include "game/duel/states/playerState_Stop.h"
#include "game/duel/states/playerState_Win.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <string_view>

namespace eng {
class Animator;
class Image;
class ParticleSystem;
class Text;
}  // namespace eng

class CtrEnemyNew;

// The player's fighter at the desk ("Root/Player"): its state machine, the
// controller of the skin model shown, the HP bar and name label, the hand
// flame of the triple attack and the attack of the current swing. GameCtr
// ticks its state; it has no update of its own.
class CtrPlayerNew : public eng::Component,
                     public StateTable<playerState, playerState_Idle, playerState_Att, playerState_Hurt,
                                       playerState_Died, playerState_HurtReady, playerState_KO, playerState_Win,
                                       playerState_Stop, playerState_AttReady> {
public:
    // Below the skin model: where the triple-attack flame sits.
    static constexpr std::string_view kFirePath =
        "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Spine2/Bip001 Neck/Bip001 R Clavicle/"
        "Bip001 R UpperArm/Bip001 R Forearm/Bip001 R Hand/FireBlue";

    CtrPlayerNew();
    ~CtrPlayerNew() override;

    eng::Weak<CtrEnemyNew> enemy;
    eng::Weak<eng::Animator> ani;
    eng::Weak<eng::Image> hpFill;
    eng::Weak<eng::Text> Hp_text;
    eng::Weak<eng::ParticleSystem> fire;
    eng::Weak<eng::Text> Name;
    BigInt Atk;  // the current swing's attack

    void Init();
    // The skin model shown changed.
    void changeModel(eng::Animator* animator);
    void ShowFire(bool show);
    // Refills the player's HP and its bar.
    void RecoverHp();
    void ChangeName();

    // Both fighters animate at `speed`.
    void SetBothSpeeds(float speed);
    // Writes CurHp / max HP into the bar and text.
    void ShowHp();

private:
    void FindFire();
    // Writes CurHp / max HP into the text and `fill` into the bar.
    void WriteHp(float fill);
};
