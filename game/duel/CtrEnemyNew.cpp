/*
 * Runs one opponent from its placement on a pooled model to its removal. Init fills the HP, looks
 * up the shared bar widgets and enters the idle state, and update then ticks whichever state is
 * current. Hits redraw the bar through a short routine that reads the HP when it wakes. A defeat
 * ends in the Died routine, reached either directly through Diede or at the end of the four-leg
 * flight that Fly starts. Widgets, effects and the controller itself are held weakly, because
 * tweens and routines can outlast them.
 */
#include "game/duel/CtrEnemyNew.h"

#include "game/data/PlayerManager.h"
#include "game/duel/CtrCamer.h"
#include "game/duel/CtrPlayerNew.h"
#include "game/duel/GameCtr.h"
#include "game/duel/HpBar.h"
#include "game/duel/MgrEnemy.h"
#include "game/economy/CtrFlags.h"
#include "game/ui/MgrUI.h"
#include "game/ui/PopWin.h"
#include "engine/anim/Animator.h"
#include "engine/world/Camera.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/world/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <array>

namespace {

constexpr int kFlames = 5;
constexpr int kHurtProps = 2;
constexpr float kScaleDelay = 0.35f;
constexpr float kScaleTime = 0.2f;
constexpr float kBarDelay = 0.2f;  // the floating number waits as long
// Equals the four legs of kLegTime, 4 x 0.5 s, so the spin stops as the last leg lands. Change
// either one and the other has to follow.
constexpr float kSpinTime = 2;
constexpr float kSpin = 3600;  // ten whole turns
constexpr float kLegTime = 0.5f;
constexpr float kNextEnemyDelay = 0.5f;
constexpr float kDisposeDelay = 1;

template <class T>
T* sceneWidget(std::string_view path) {
    eng::GameObject* go = eng::Engine::current().find(path);
    return go ? go->getComponent<T>() : nullptr;
}

eng::GameObject* childAt(eng::GameObject* model, std::string_view path, int i) {
    eng::GameObject* parent = model->find(path);
    return parent ? parent->child(static_cast<size_t>(i)) : nullptr;
}

// Gives back an empty reference when there is no main camera; FlyLeg tests for that before it
// hangs a completion on the shake.
eng::TweenRef shakeCamera() {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return {};
    return eng::Tweens::shakePosition(cam->gameObject(), 0.2f, eng::ShakeOptions{});
}

// The flight's view ends, back to the normal one (unless a popup has taken the camera since).
void endFlyView() {
    if (CtrCamer::exists()) CtrCamer::instance()->EndFly();
}

}  // namespace

CtrEnemyNew::CtrEnemyNew() : StateTable(this) {}
CtrEnemyNew::~CtrEnemyNew() = default;

// Call once the controller sits on a model that is parented under the enemy root, since the
// scaling works on that parent and not on the model.
void CtrEnemyNew::Init(CtrPlayerNew* player, bool isboss, int32_t skinId) {
    isBoss = isboss;
    _Player = player;
    skin_id = skinId;
    auto& pm = PlayerManager::instance();
    auto& random = eng::Engine::current().random();
    eng::GameObject* model = gameObject();
    eng::GameObject* enemyRoot = model->parent();
    eng::GameObject* playerObj = player ? player->gameObject() : nullptr;
    if (isBoss) {
        pm.Boss().firstEnter = false;
        HP = pm.Boss().HP;
        // Only the chosen flame is switched on and remembered. For a normal opponent particle
        // stays empty, so dispose has no flame to hide.
        if (eng::GameObject* flame = childAt(model, kFirePath, random.range(0, kFlames))) {
            particle = flame->getComponent<eng::ParticleSystem>();
            flame->setActive(true);
            if (eng::ParticleSystem* ps = particle.get()) ps->play();
        }
        eng::Tweens::scaleLocal(enemyRoot, kBossScale, kScaleTime).setDelay(kScaleDelay);
        eng::Tweens::scaleLocal(playerObj, kBossScale, kScaleTime).setDelay(kScaleDelay);
    } else {
        HP = pm.Enemy().HP;
        // The root is shared by successive opponents, so a boss's 1.3 scale would carry over to
        // the next one. It snaps back here, while the player eases back over 0.2 s.
        if (enemyRoot) enemyRoot->transform().setLocalScale({1, 1, 1});
        eng::Tweens::scaleLocal(playerObj, 1, kScaleTime);
    }
    showhurt = random.range(0, 2) == 0;
    hurtPr = childAt(model, kHurtPath, random.range(0, kHurtProps));
    // Kept as the bar's maximum: HP changes during the fight, and the ratio in HurtBar divides by
    // this value.
    _HP = HP;
    ani = model->getComponent<eng::Animator>();
    hpFill = sceneWidget<eng::Image>("Root/Enemy/Canvas/hp/hpFill");
    Hp_text = sceneWidget<eng::Text>("Root/Enemy/Canvas/hp/hp_text");
    Name = sceneWidget<eng::Text>("Root/Enemy/Canvas/hp/name");
    flag = sceneWidget<eng::Image>("Root/Enemy/Canvas/hp/name/flag");
    CtrFlags* flags = CtrFlags::instance();
    if (eng::Text* t = Name.get()) {
        t->reserve(flags->LongestName());
        t->setText(flags->RandomName());
    }
    if (eng::Image* f = flag.get()) f->setSprite(flags->RandomFlag());
    startIdel();
    if (eng::Animator* a = ani.get()) a->setBool(GameCtr::idel, true);
    WriteHpBar(hpFill.get(), Hp_text.get(), HP, _HP, 1);
    if (eng::Text* t = Hp_text.get()) t->gameObject()->setActive(false);
    // Set last, so update leaves the state alone until the widgets, HP and animator are in place.
    inited = true;
}

void CtrEnemyNew::update() {
    if (inited && curState) curState->Update();
}

void CtrEnemyNew::Hurt() { startRoutine(HurtBar()); }

// HP is read after the wait, not when the hit lands. A second hit within the 0.2 s is therefore
// already in the first redraw, and its own redraw writes the same figures again.
eng::Routine CtrEnemyNew::HurtBar() {
    co_await eng::WaitSeconds{kBarDelay};
    WriteHpBar(hpFill.get(), Hp_text.get(), HP, _HP, HP / _HP);
}

void CtrEnemyNew::showHurtEffect() {
    if (isShow_hurtEffect) return;
    // Raised before the lookups, so an opponent whose skin has no entry in bossSkin is not
    // searched for again on later hits.
    isShow_hurtEffect = true;
    MgrEnemy* mgr = MgrEnemy::instance();
    eng::MeshRenderer* mesh = MgrEnemy::Mesh(gameObject());
    if (!mgr || !mesh) return;
    auto looks = mgr->bossSkin.find(skin_id);
    // The size test covers the index drawn below, which stays within the first kLooks entries.
    if (looks == mgr->bossSkin.end() || looks->second.size() < MgrEnemy::kLooks) return;
    // The draw starts at 1, which leaves entry 0 out of the hurt looks.
    const int r = eng::Engine::current().random().range(1, MgrEnemy::kLooks);
    mesh->setMaterials(looks->second[static_cast<size_t>(r)]);
}

void CtrEnemyNew::Diede() { startRoutine(Died()); }

eng::Routine CtrEnemyNew::Died() {
    co_await eng::WaitSeconds{kNextEnemyDelay};
    // The next opponent drops in while this one is still shown.
    if (MgrEnemy* mgr = MgrEnemy::instance()) mgr->CreatEnemy(false);
    co_await eng::WaitSeconds{kDisposeDelay};
    if (curState) curState->Execute();
}

// The flame and the prop belong to the pooled model and would still be showing when it is next
// used, so they are switched off one by one. Only this component is destroyed; a new one starts
// with fresh counters and flags.
void CtrEnemyNew::dispose() {
    gameObject()->setActive(false);
    if (eng::ParticleSystem* ps = particle.get()) ps->gameObject()->setActive(false);
    if (eng::GameObject* prop = hurtPr.get()) prop->setActive(false);
    engine().destroy(this);
}

// Starts the spin and the first leg together. The last leg starts the Died routine itself, so a
// caller that also used Diede would run that routine twice.
void CtrEnemyNew::Fly(bool show) {
    if (CtrCamer::exists()) CtrCamer::instance()->ShowFly();
    eng::GameObject* obj = gameObject();
    eng::Vec3 spin = obj->transform().localEulerAngles();
    spin.z += kSpin;
    // The target is 3600 degrees past the current z, which is the same orientation. Beyond360
    // makes the tween go through all the turns instead of taking the short way, which would be no
    // movement.
    eng::Tweens::rotateLocal(obj, spin, kSpinTime, eng::RotateMode::Beyond360);
    FlyLeg(0, show);
}

// Flies one leg and chains the next from its completion: legs 0, 1 and 2 each start their
// successor, and leg 3 fails the size test and goes on to the landing. With a single waypoint,
// each leg starts wherever the model is at that moment.
void CtrEnemyNew::FlyLeg(int leg, bool show) {
    static constexpr std::array<eng::Vec3, 4> legs{pathPoints1, pathPoints2, pathPoints3, pathPoints4};
    eng::PathOptions path;
    path.type = eng::PathType::Linear;
    path.resolution = 10;
    path.space = eng::PathSpace::World;
    // The controller may be destroyed while the leg is in the air. The completion then still ends
    // the flight view, so the camera is not left at the flight's anchor.
    eng::Weak<CtrEnemyNew> self(this);
    eng::Tweens::path(gameObject(), {legs[static_cast<size_t>(leg)]}, kLegTime, path)
        .setEase(eng::Ease::OutCubic)
        .onComplete([self, leg, show] {
            CtrEnemyNew* e = self.get();
            if (!e) return endFlyView();
            PlayerManager::instance().Vibbation();
            eng::TweenRef shake = shakeCamera();
            if (leg + 1 < static_cast<int>(legs.size())) {
                e->FlyLeg(leg + 1, show);
                return;
            }
            // The landing is seen where the flight was, then the normal view is back.
            if (shake.valid())
                shake.onComplete(endFlyView);
            else
                endFlyView();
            // The popup does not wait for the landing shake. The death routine starts at the same
            // moment, so the next opponent is due about 2.5 s after Fly began: 2 s of flight plus
            // 0.5 s.
            if (show) MgrUI::instance()->showPopup<PopWin>(true);
            e->startRoutine(e->Died());
        });
}
