/*
 * Moves the main camera between scene anchors by reparenting it and plays the camera's part of
 * boss fights: a path flight for the knockout, and a shake that ends by returning the camera and
 * moving the enemy. Init looks the anchors up by name and must run before the camera is parented
 * to them. Whether a flight is being watched is not stored but read from the camera's current
 * parent.
 */
#include "game/duel/CtrCamer.h"

#include "game/core/GOEnhance.h"
#include "game/data/PlayerManager.h"
#include "game/duel/CtrEnemyNew.h"
#include "game/duel/MgrEnemy.h"
#include "game/ui/MainUI.h"
#include "engine/world/Camera.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/GameObject.h"
#include "engine/Log.h"

#include <string_view>
#include <vector>

namespace {

// Depth first, and an object is tested before its children, so a parent wins over a descendant of
// the same name.
eng::GameObject* findIn(eng::GameObject* at, std::string_view name) {
    if (at->name() == name) return at;
    for (auto& ch : at->children())
        if (eng::GameObject* found = findIn(ch.get(), name)) return found;
    return nullptr;
}

// Anchors may sit anywhere in the scene; the first object with the name wins.
eng::GameObject* findByName(std::string_view name) {
    for (auto& root : eng::Engine::current().scene().roots())
        if (eng::GameObject* found = findIn(root.get(), name)) return found;
    eng::Log::errorf("CtrCamer: no \"{}\" in the scene", name);
    return nullptr;
}

eng::GameObject* mainCamera() {
    eng::Camera* cam = eng::Camera::main();
    return cam ? cam->gameObject() : nullptr;
}

// The object of the enemy manager's current opponent.
eng::GameObject* currentEnemy() {
    MgrEnemy* enemies = MgrEnemy::instance();
    CtrEnemyNew* enemy = enemies ? enemies->curEnemy.get() : nullptr;
    return enemy ? enemy->gameObject() : nullptr;
}

}  // namespace

void CtrCamer::Init(std::function<void()> initComplete) {
    SingleBase::Init(std::move(initComplete));
    pos_Camer = findByName("pos_Camer");
    pos_Camer_pop = findByName("pos_Camer_pop");
    pos_camer_boss = findByName("pos_camer_boss");
}

// The enemy's move starts after 1.0 second and lasts 0.8, so it ends at 1.8, inside the 2-second
// camera path. The returned tween covers the camera path alone.
eng::TweenRef CtrCamer::ShowKoBoss() {
    tweener.kill(false);
    if (MainUI* hud = MainUI::instance()) hud->ShowUI(false);
    eng::PathOptions path;
    path.type = eng::PathType::CatmullRom;
    path.resolution = 10;
    path.space = eng::PathSpace::World;
    path.lookAt = lookAtPoint;
    tweener = eng::Tweens::path(mainCamera(), std::span<const eng::Vec3>(pathPoints), 2.0f, path);
    eng::Tweens::moveLocal(currentEnemy(), {0.5f, 0, -2.5f}, 0.8f).setDelay(1.0f);
    return tweener;
}

// Returns the sequence still empty; the enemy's move is appended once the shake completes. The
// callback holds a weak reference to this object, which may be gone by then.
eng::TweenSequence CtrCamer::ResetCamera() {
    eng::TweenSequence sequence = eng::Tweens::sequence();
    startRoutine(Shake());
    eng::Weak<CtrCamer> self(this);
    eng::Tweens::shakePosition(mainCamera(), 0.2f, eng::ShakeOptions{})
        .setDelay(0.2f)
        .onComplete([self, sequence]() mutable {
            // A camera already moved to the boss anchor stays there, so the end of the shake does
            // not cut the flight view short.
            if (CtrCamer* c = self.get(); c && !c->watchingFly()) c->restCamera();
            // A sequence that has already ended handed the enemy to the caller's action (the flight); leave it be.
            eng::GameObject* enemy = currentEnemy();
            if (!enemy || !sequence.valid()) return;
            enemy->transform().setLocalPosition({0, 0, 0});
            sequence.append(eng::Tweens::moveLocalZ(enemy, -5, 0.5f));
        });
    return sequence;
}

eng::Routine CtrCamer::Shake() {
    PlayerManager::instance().Vibbation();
    co_await eng::WaitSeconds{0.05f};
    PlayerManager::instance().Vibbation();
}

void CtrCamer::restCamera() { GOEnhance::SetParent(mainCamera(), pos_Camer.get()); }

void CtrCamer::ShowFly() { GOEnhance::SetParent(mainCamera(), pos_camer_boss.get()); }

// Does nothing when the camera is no longer under the boss anchor, so a late call cannot pull it
// from another parent.
void CtrCamer::EndFly() {
    if (watchingFly()) restCamera();
}

bool CtrCamer::watchingFly() const {
    const eng::GameObject* cam = mainCamera();
    // The parent is tested for null first; otherwise a camera without a parent would match an
    // anchor that was not found, null against null.
    return cam && cam->parent() && cam->parent() == pos_camer_boss.get();
}
