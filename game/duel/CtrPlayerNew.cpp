/*
 * Links the player's fighter to the skin model on show and to the HP kept in PlayerManager. Init
 * and changeModel both set the animator first and then search below it for the flame, so the two
 * belong to the same model. The bar functions all go through WriteHp, which takes the figures from
 * PlayerManager and leaves the fill to its caller.
 */
#include "game/duel/CtrPlayerNew.h"

#include "game/data/PlayerManager.h"
#include "game/duel/CtrEnemyNew.h"
#include "game/duel/CtrSkill.h"
#include "game/duel/GameCtr.h"
#include "game/duel/HpBar.h"
#include "game/economy/MgrSkin.h"
#include "engine/anim/Animator.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/world/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// The controller of the skin model shown now.
eng::Animator* skinAnimator() { return MgrSkin::exists() ? MgrSkin::instance()->curAni.get() : nullptr; }

template <class T>
T* widget(eng::GameObject* root, std::string_view path) {
    eng::GameObject* go = root->find(path);
    return go ? go->getComponent<T>() : nullptr;
}

}  // namespace

CtrPlayerNew::CtrPlayerNew() : StateTable(this) {}
CtrPlayerNew::~CtrPlayerNew() = default;

// MgrSkin must have chosen its model by now, because the animator is read from it; without one,
// ani and fire stay empty and the steps that use them are skipped.
void CtrPlayerNew::Init() {
    ani = skinAnimator();
    FindFire();
    eng::GameObject* root = gameObject();
    hpFill = widget<eng::Image>(root, "Canvas/hp/hpFill");
    Hp_text = widget<eng::Text>(root, "Canvas/hp/hp_text");
    Name = widget<eng::Text>(root, "Canvas/hp/name");
    ChangeName();
    startIdel();
    if (eng::Animator* a = ani.get()) a->setBool(GameCtr::idel, true);
    WriteHp(1);
    if (eng::Text* t = Hp_text.get()) t->gameObject()->setActive(false);
}

void CtrPlayerNew::changeModel(eng::Animator* animator) {
    ani = animator;
    FindFire();
    // The new model's flame may be in either state, so it is set from the boost that is running or
    // not at this moment.
    ShowFire(CtrSkill::instance()->_tripleATK.used);
}

void CtrPlayerNew::ShowFire(bool show) {
    if (eng::ParticleSystem* f = fire.get()) f->gameObject()->setActive(show);
}

void CtrPlayerNew::RecoverHp() {
    auto& pm = PlayerManager::instance();
    // The stored HP is raised before the bar is written, so the text shows the full figure that
    // goes with a fill of 1.
    pm.setCurHp(pm.HP().hp);
    WriteHp(1);
}

void CtrPlayerNew::ChangeName() {
    if (eng::Text* t = Name.get()) t->setText(PlayerManager::instance().shownName());
}

void CtrPlayerNew::SetBothSpeeds(float speed) {
    if (eng::Animator* a = ani.get()) a->setSpeed(speed);
    // The opponent can be gone between two fights; the player's own speed is still set then.
    if (CtrEnemyNew* e = enemy.get())
        if (eng::Animator* a = e->ani.get()) a->setSpeed(speed);
}

void CtrPlayerNew::ShowHp() {
    auto& pm = PlayerManager::instance();
    WriteHp(pm.CurHp() / pm.HP().hp);
}

void CtrPlayerNew::WriteHp(float fill) {
    auto& pm = PlayerManager::instance();
    WriteHpBar(hpFill.get(), Hp_text.get(), pm.CurHp(), pm.HP().hp, fill);
}

void CtrPlayerNew::FindFire() {
    // Cleared first, so a model without a flame does not leave the reference on the previous
    // model's.
    fire = nullptr;
    eng::Animator* a = ani.get();
    if (!a) return;
    if (eng::GameObject* go = a->gameObject()->find(kFirePath)) fire = go->getComponent<eng::ParticleSystem>();
}
